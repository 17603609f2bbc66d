#include "notebook.h"

namespace win {

TNotebook::TNotebook(Bounds bounds, std::vector<std::wstring> pageNames) : bounds_(bounds)
{
    for (std::wstring& name : pageNames) pages_.push_back({std::move(name), {}});
}

Bounds TNotebook::Place(Bounds withinPage) const noexcept
{
    return {bounds_.left + withinPage.left, bounds_.top + withinPage.top, withinPage.width, withinPage.height};
}

void TNotebook::AddToPage(int page, TStdControl& control)
{
    pages_.at(static_cast<size_t>(page)).controls.push_back(&control);
    control.SetVisible(page == pageIndex_);
}

void TNotebook::SetPageIndex(int page)
{
    if (page == pageIndex_ || page < 0 || static_cast<size_t>(page) >= pages_.size()) return;
    for (TStdControl* control : pages_[static_cast<size_t>(page)].controls) control->SetVisible(true);
    for (TStdControl* control : pages_[static_cast<size_t>(pageIndex_)].controls) control->SetVisible(false);
    pageIndex_ = page;
}

}  // namespace win
