// A push button: "&" marks its access key, it takes part in the tab order, and a
// click (mouse, Space, or Alt with its access key) raises OnClick inside the
// platform's catch.
#pragma once

#include <functional>

#include "std_control.h"

namespace win {

class TButton : public TStdControl {
public:
    TButton(TForm& parent, Bounds bounds, std::wstring caption, const FontSpec* font, std::function<void()> onClick);

    std::function<void()> OnClick;
    void Click();

    void Command(WORD code) override;
};

}  // namespace win
