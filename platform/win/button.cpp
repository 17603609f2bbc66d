/*
 * Makes a system push button and turns its click notification into the form's modal result and a
 * call of OnClick.
 */
#include "button.h"

#include "application.h"
#include "form.h"

namespace win {

TButton::TButton(TForm& parent, ButtonParams params, std::function<void()> onClick)
    : TStdControl(parent,
                  {.className = L"BUTTON",
                   .style = static_cast<DWORD>(params.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP,
                   .text = std::move(params.caption),
                   .bounds = params.bounds,
                   .font = params.font,
                   .id = params.isDefault ? IDOK : 0}),
      OnClick(std::move(onClick)),
      modalResult_(params.modalResult)
{
    // Last, because the form may create the window at once and needs the finished object for it.
    Register(this);
}

TButton::TButton(TForm& parent, Bounds bounds, std::wstring caption, const FontSpec* font,
                 std::function<void()> onClick)
    : TButton(parent, ButtonParams{.bounds = bounds, .caption = std::move(caption), .font = font}, std::move(onClick))
{
}

void TButton::Click()
{
    if (modalResult_ != mrNone) Parent().SetModalResult(modalResult_);
    // An empty std::function would throw when called, so it is skipped; what a handler throws ends
    // in the error box.
    if (OnClick) TApplication::Guard(OnClick);
}

void TButton::Command(WORD code)
{
    if (code == BN_CLICKED) Click();
}

}  // namespace win
