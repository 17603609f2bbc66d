#include "form.h"

#include "application.h"
#include "disabled_windows.h"
#include "dpi.h"
#include "paint.h"
#include "rtl/exceptions.h"

namespace win {

namespace {

// Once the program is told to end it shows no window again: the end comes through
// the event loop, and a form shown meanwhile would flash back on screen.
bool ProgramEnding() noexcept
{
    const TApplication* app = TApplication::Current();
    return app && app->Terminating();
}

}  // namespace

TForm::TForm(FormParams params) : params_(std::move(params)) {}

TForm::~TForm()
{
    if (TApplication* app = TApplication::Current()) app->FormDestroyed(*this);
    DestroyHandle();
}

HWND TForm::Handle()
{
    if (!HasHandle()) CreateFormWindow();
    return Hwnd();
}

DWORD TForm::Style() const noexcept
{
    if (params_.border == FormBorder::Dialog)
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

bool TForm::CarriesTaskbarButton() const noexcept
{
    const TApplication* app = TApplication::Current();
    return app && app->TaskbarButton() && app->MainForm() == this;
}

DWORD TForm::ExStyle() const noexcept
{
    DWORD exStyle = params_.border == FormBorder::Dialog ? WS_EX_DLGMODALFRAME : 0;
    if (params_.stayOnTop) exStyle |= WS_EX_TOPMOST;
    // An owned window shows a taskbar button only with this style.
    if (CarriesTaskbarButton()) exStyle |= WS_EX_APPWINDOW;
    return exStyle;
}

int TForm::Scale(int designPixels) const noexcept
{
    return ScaleForDpi(designPixels, dpi_);
}

void TForm::CreateFormWindow()
{
    HWND owner = TApplication::Current() ? TApplication::Current()->Handle() : nullptr;
    const POINT place = params_.position.value_or(POINT{0, 0});
    // A dialog frame shows no window icon: its class carries none.
    const bool dialog = params_.border == FormBorder::Dialog;
    const std::wstring className = TApplication::WindowClassName(dialog ? L"Dialog" : L"Form");
    CreateHandle({.name = className.c_str(), .style = CS_DBLCLKS, .programIcon = !dialog},
                 {.exStyle = ExStyle(),
                  .style = Style(),
                  .text = params_.caption.c_str(),
                  .x = place.x,
                  .y = place.y,
                  .width = params_.clientWidth,
                  .height = params_.clientHeight,
                  .parent = owner});
    if (CarriesTaskbarButton()) SetTaskbarIcons();
    const int dpi = WindowDpi(Hwnd());
    controls_.Create(Hwnd(), dpi);
    ApplyDpi(dpi);

    const RECT window = WindowRectAt(place, {params_.clientWidth, params_.clientHeight}, Style(), ExStyle(), dpi_,
                                     params_.keepInWorkArea);
    SetWindowPos(Hwnd(), nullptr, window.left, window.top, window.right - window.left, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The button's picture is the window's icon, which the caption shows as well, where it
// opens the system menu. Shared icons: the system frees them.
void TForm::SetTaskbarIcons()
{
    struct IconSize {
        WPARAM kind;
        int metric;
    };
    for (const IconSize icon : {IconSize{ICON_BIG, SM_CXICON}, IconSize{ICON_SMALL, SM_CXSMICON}}) {
        const int size = GetSystemMetrics(icon.metric);
        SendMessageW(
            Hwnd(), WM_SETICON, icon.kind,
            reinterpret_cast<LPARAM>(LoadImageW(ModuleInstance(), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED)));
    }
}

void TForm::ApplyDpi(int dpi)
{
    dpi_ = dpi;
    font_ = CreateFontFor(params_.font, dpi_);
    controls_.ApplyDpi(dpi_);
    InvalidateRect(Hwnd(), nullptr, FALSE);
}

void TForm::Create()
{
    if (OnCreate) TApplication::Guard(OnCreate);
    created_ = true;
    if (params_.visible) Show();
}

void TForm::SetVisible(bool visible)
{
    params_.visible = visible;
    if (!created_) return;
    if (!visible)
        Hide();
    else if (!Visible())
        Show();
}

void TForm::Show()
{
    if (ProgramEnding()) return;
    Handle();
    if (OnShow) TApplication::Guard(OnShow);
    ShowWindow(Hwnd(), SW_SHOW);
    // Painted before Show returns: the program's first picture is on screen before the
    // rest of its start-up takes its turn.
    UpdateWindow(Hwnd());
    if (TApplication* app = TApplication::Current()) app->FormShown(*this);
}

void TForm::Hide()
{
    if (HasHandle()) ShowWindow(Hwnd(), SW_HIDE);
}

bool TForm::Visible() const noexcept
{
    return HasHandle() && IsWindowVisible(Hwnd());
}

void TForm::Close()
{
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    Hide();
    TApplication* app = TApplication::Current();
    if (app && app->MainForm() == this) app->Terminate();
}

int TForm::ShowModal()
{
    if (Visible()) throw rtl::Exception(L"Cannot make a visible window modal");
    if (ProgramEnding()) return mrCancel;
    TApplication& app = TApplication::Instance();
    TForm* const previousActive = app.ActiveForm();
    modalResult_ = mrNone;
    modal_ = true;
    {
        OtherWindowsDisabled disabled(Handle());
        Show();
        while (modalResult_ == mrNone && app.HandleMessage(Hwnd())) {
        }
        // The focus goes back to the form that had it; that is no new activation.
        app.SetActiveForm(previousActive);
    }
    Hide();
    modal_ = false;
    return modalResult_;
}

bool TForm::Minimized() const noexcept
{
    return HasHandle() && IsIconic(Hwnd());
}

void TForm::Restore()
{
    if (ProgramEnding()) return;
    ShowWindow(Handle(), SW_RESTORE);
}

RECT TForm::BoundsRect() const
{
    RECT rect{};
    if (HasHandle()) GetWindowRect(Hwnd(), &rect);
    return rect;
}

void TForm::SetLeft(int left)
{
    const RECT rect = BoundsRect();
    SetWindowPos(Handle(), nullptr, left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetTop(int top)
{
    const RECT rect = BoundsRect();
    SetWindowPos(Handle(), nullptr, rect.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::AddControl(TGraphicControl& control)
{
    graphics_.Add(control);
}

void TForm::RemoveControl(TGraphicControl& control) noexcept
{
    graphics_.Remove(control);
}

void TForm::AddControl(TWinControl& control)
{
    controls_.Add(control, HasHandle() ? Hwnd() : nullptr, dpi_);
}

void TForm::RemoveControl(TWinControl& control) noexcept
{
    controls_.Remove(control);
}

void TForm::AddOverlay(TOverlay& overlay)
{
    graphics_.Add(overlay);
}

void TForm::RemoveOverlay(TOverlay& overlay) noexcept
{
    graphics_.Remove(overlay);
}

void TForm::InvalidateArea(const RECT& area)
{
    if (HasHandle()) RedrawWindow(Hwnd(), &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TForm::PaintClient(HDC dc, const RECT& clip)
{
    UniqueBrush background(CreateSolidBrush(params_.color));
    FillRect(dc, &clip, background.get());
    graphics_.Paint(dc, clip);
}

void TForm::Activated()
{
    TApplication* app = TApplication::Current();
    if (!app || app->ActiveForm() == this) return;
    app->SetActiveForm(this);
    if (OnActivate) TApplication::Guard(OnActivate);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        const PaintDC dc(Hwnd());
        PaintBuffered(dc.get(), dc.Area(), [&](HDC buffer) { PaintClient(buffer, dc.Area()); });
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) Activated();
        break;
    case WM_SETFOCUS:
        // A dialog gives the focus to its first control that takes it.
        if (HWND first = GetNextDlgTabItem(Hwnd(), nullptr, FALSE)) {
            SetFocus(first);
            return 0;
        }
        break;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_COMMAND:
        controls_.Command(wParam, lParam);
        return 0;
    case WM_NOTIFY:
        return controls_.Notify(lParam);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, params_.color);
        SetDCBrushColor(dc, params_.color);
        return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
    }
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(Hwnd(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        ApplyDpi(HIWORD(wParam));
        return 0;
    }
    default:
        break;
    }
    if (graphics_.HandleMouse(Hwnd(), message, wParam, lParam)) return 0;
    return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace win
