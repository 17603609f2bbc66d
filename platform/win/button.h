// A push button: "&" marks its access key, it takes part in the tab order, and a
// click (mouse, Space, or Alt with its access key) raises OnClick inside the
// platform's catch. A default button is pressed by Enter as well, and a button with
// a modal result sets it on its form before OnClick runs.
#pragma once

#include <functional>

#include "std_control.h"

namespace win {

struct ButtonParams {
    Bounds bounds{};
    std::wstring caption{};
    const FontSpec* font = nullptr;
    bool isDefault = false;  // the default push button, with the identifier IDOK
    int modalResult = 0;     // mrNone: the form's modal result is left alone
};

class TButton final : public TStdControl {
public:
    TButton(TForm& parent, ButtonParams params, std::function<void()> onClick);
    TButton(TForm& parent, Bounds bounds, std::wstring caption, const FontSpec* font, std::function<void()> onClick);

    std::function<void()> OnClick;
    void Click();

    void Command(WORD code) override;

private:
    int modalResult_;
};

}  // namespace win
