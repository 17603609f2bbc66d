// A label: a child window whose text is its caption (so a screen reader reads it),
// drawn transparently over its form's picture in one line, sized to its text from
// its left edge or its right edge, "&" marking an access key ("&&" draws one "&").
// A press on a label stays with the label.
#pragma once

#include <string>

#include "control.h"
#include "font.h"
#include "handle.h"
#include "window.h"

namespace win {

enum class Alignment { Left, Right };

struct LabelParams {
    Bounds bounds{};  // design place and size; the size follows the text
    std::wstring caption{};
    FontSpec font{};
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;  // wraps within the design width and grows downwards
    int id = 0;             // the child window's identifier, for automation
};

class TLabel final : public TWinControl, public TOverlay, private Window {
public:
    TLabel(TForm& parent, LabelParams params);
    ~TLabel() override;

    const std::wstring& Caption() const noexcept { return params_.caption; }
    void SetCaption(std::wstring caption);

    HWND ControlHwnd() const noexcept override { return Hwnd(); }
    void CreateControl(HWND parent, int dpi) override;
    void ApplyDpi(int dpi) override;
    void PaintOverlay(HDC dc) override;

    // The label's place in its form's client area, in pixels.
    RECT PlacedRect() const noexcept { return placed_; }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    UINT DrawFlags() const noexcept;
    void Place();

    LabelParams params_;
    int dpi_ = 96;
    UniqueFont font_;
    RECT placed_{};
};

}  // namespace win
