#include "button.h"

#include "application.h"

namespace win {

TButton::TButton(TForm& parent, Bounds bounds, std::wstring caption, const FontSpec* font,
                 std::function<void()> onClick)
    : TStdControl(parent, {.className = L"BUTTON",
                           .style = BS_PUSHBUTTON | WS_TABSTOP,
                           .text = std::move(caption),
                           .bounds = bounds,
                           .font = font}),
      OnClick(std::move(onClick))
{
}

void TButton::Click()
{
    if (OnClick) TApplication::Guard(OnClick);
}

void TButton::Command(WORD code)
{
    if (code == BN_CLICKED) Click();
}

}  // namespace win
