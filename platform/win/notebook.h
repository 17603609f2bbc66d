// A page container: named pages, each a set of controls placed relative to the
// container; only the controls of the current page are shown.
#pragma once

#include <string>
#include <vector>

#include "control.h"
#include "std_control.h"

namespace win {

class TNotebook {
public:
    TNotebook(Bounds bounds, std::vector<std::wstring> pageNames);

    // The control's design bounds relative to the container, made relative to the form.
    Bounds Place(Bounds withinPage) const noexcept;
    // Puts a control on a page; it is shown only while that page is.
    void AddToPage(int page, TStdControl& control);

    int PageIndex() const noexcept { return pageIndex_; }
    // Showing the page that is already shown changes nothing.
    void SetPageIndex(int page);
    const Bounds& DesignBounds() const noexcept { return bounds_; }

private:
    struct Page {
        std::wstring name;
        std::vector<TStdControl*> controls;
    };
    Bounds bounds_;
    std::vector<Page> pages_;
    int pageIndex_ = 0;
};

}  // namespace win
