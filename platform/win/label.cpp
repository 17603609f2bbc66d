#include "label.h"

#include "application.h"
#include "dpi.h"
#include "form.h"
#include "paint.h"
#include "text_metrics.h"

namespace win {

TLabel::TLabel(TForm& parent, LabelParams params) : TWinControl(parent), params_(std::move(params))
{
    Register(this);
    parent.AddOverlay(*this);
}

TLabel::~TLabel()
{
    Parent().RemoveOverlay(*this);
}

void TLabel::CreateControl(HWND parent, int dpi)
{
    dpi_ = dpi;
    const std::wstring className = TApplication::WindowClassName(L"Label");
    CreateHandle({.name = className.c_str()}, {.style = WS_CHILD | WS_VISIBLE,
                                               .text = params_.caption.c_str(),
                                               .parent = parent,
                                               .menuOrId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(params_.id))});
}

void TLabel::ApplyDpi(int dpi)
{
    dpi_ = dpi;
    font_ = CreateFontFor(params_.font, dpi_);
    Place();
    if (HasHandle()) Parent().InvalidateArea(placed_);
}

void TLabel::SetCaption(std::wstring caption)
{
    params_.caption = std::move(caption);
    if (!HasHandle()) return;
    SetWindowTextW(Hwnd(), params_.caption.c_str());
    const RECT before = placed_;
    Place();
    // Where the text was and where it is now, with any label that overlaps either.
    RECT changed;
    UnionRect(&changed, &before, &placed_);
    Parent().InvalidateArea(changed);
}

UINT TLabel::DrawFlags() const noexcept
{
    UINT flags = DT_EXPANDTABS | DT_NOCLIP;
    flags |= params_.wordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    if (params_.alignment == Alignment::Right) flags |= DT_RIGHT;
    return flags;
}

void TLabel::Place()
{
    if (!HasHandle() || !font_) return;
    const Bounds& b = params_.bounds;
    // An empty caption, or a lone access-key mark, is measured as one blank.
    std::wstring measured = params_.caption;
    if (measured.empty() || measured == L"&") measured += L' ';
    const int wrapWidth = params_.wordWrap ? ScaleForDpi(b.width, dpi_) : 0;
    const SIZE text = MeasureText(Hwnd(), font_.get(), measured, DrawFlags(), wrapWidth);

    const int width = params_.wordWrap ? wrapWidth : text.cx;
    const int height = text.cy;
    const int top = ScaleForDpi(b.top, dpi_);
    const int left =
        params_.alignment == Alignment::Right ? ScaleForDpi(b.left + b.width, dpi_) - width : ScaleForDpi(b.left, dpi_);
    const RECT previous = placed_;
    placed_ = RECT{left, top, left + width, top + height};
    if (!EqualRect(&previous, &placed_))
        SetWindowPos(Hwnd(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLabel::PaintOverlay(HDC dc)
{
    if (!HasHandle() || !font_) return;
    const SelectedObject selected(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, params_.font.color);
    RECT text = placed_;
    DrawTextW(dc, params_.caption.c_str(), static_cast<int>(params_.caption.size()), &text, DrawFlags());
}

LRESULT TLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        const PaintDC dc(Hwnd());
        // The form's picture and every label's text, as they lie under this window.
        PaintBuffered(dc.get(), dc.Area(), [&](HDC buffer) {
            POINT origin;
            GetViewportOrgEx(buffer, &origin);
            SetViewportOrgEx(buffer, origin.x - placed_.left, origin.y - placed_.top, nullptr);
            Parent().PaintClient(buffer, placed_);
        });
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    // A left press stays with the label until its release, so that the picture under
    // it sees no move of that press.
    case WM_LBUTTONDOWN:
        SetCapture(Hwnd());
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == Hwnd()) ReleaseCapture();
        return 0;
    default:
        return Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace win
