// A form: a top-level window owned by the application window (the main form carries
// the program's taskbar button when the program has one), either a borderless
// pop-up or a fixed dialog frame, with creation, show and activation events, the
// controls it holds, a modal run, and sizes that follow the monitor's density.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "child_controls.h"
#include "control.h"
#include "font.h"
#include "graphic_host.h"
#include "handle.h"
#include "window.h"

namespace win {

enum class FormBorder {
    None,    // borderless pop-up: no title bar, frame, system menu or buttons
    Dialog,  // fixed dialog frame with a title bar and a close button only
};

struct FormParams {
    std::wstring caption{};
    int clientWidth = 300;  // design pixels
    int clientHeight = 300;
    FormBorder border = FormBorder::None;
    bool stayOnTop = false;
    COLORREF color = GetSysColor(COLOR_BTNFACE);
    FontSpec font{};
    std::optional<POINT> position{};  // the designed place on the screen; else the top-left corner
    bool keepInWorkArea = false;      // move the least distance that brings it wholly on screen
    bool visible = false;             // shown once the creation handler has run
};

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

class TForm : public Window {
public:
    explicit TForm(FormParams params);
    ~TForm() override;

    // The form's window, created here when it does not exist yet.
    HWND Handle();

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnActivate;

    // Runs the creation handler (inside the platform's catch), then shows the form
    // when it is designed visible. Called once, by the application.
    void Create();

    // Show, ShowModal and Restore do nothing once the program is told to end.
    void Show();
    void Hide();
    // Whether the form is shown: before its creation handler has returned, whether it is
    // shown then; after, it is shown or hidden at once.
    void SetVisible(bool visible);
    void Close();
    bool Visible() const noexcept;

    // Shows the form modally: the program's other windows are disabled until the
    // modal result is set or the form is closed. Raises for a visible form.
    int ShowModal();
    void SetModalResult(int result) noexcept { modalResult_ = result; }

    bool Minimized() const noexcept;
    void Restore();

    // Screen position and size of the window, in pixels.
    RECT BoundsRect() const;
    void SetLeft(int left);
    void SetTop(int top);

    int Dpi() const noexcept { return dpi_; }
    int Scale(int designPixels) const noexcept;
    HFONT Font() const noexcept { return font_.get(); }

    // A form with a dialog frame takes the dialog keys (Tab, Alt with an access key)
    // through the dialog manager, in the application's run as in its modal run.
    bool TakesDialogKeys() const noexcept { return params_.border == FormBorder::Dialog; }

    // Paints the form's background and its windowless controls; the viewport origin of
    // the device context decides which part lands where (transparent labels use this).
    void PaintClient(HDC dc, const RECT& clip);

    void AddControl(TGraphicControl& control);
    void RemoveControl(TGraphicControl& control) noexcept;
    void AddControl(TWinControl& control);
    void RemoveControl(TWinControl& control) noexcept;
    void AddOverlay(TOverlay& overlay);
    void RemoveOverlay(TOverlay& overlay) noexcept;
    // Repaints the part of the client area, the child windows over it included.
    void InvalidateArea(const RECT& area);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateFormWindow();
    void SetTaskbarIcons();
    void ApplyDpi(int dpi);
    void Activated();
    DWORD Style() const noexcept;
    DWORD ExStyle() const noexcept;
    bool CarriesTaskbarButton() const noexcept;

    FormParams params_;
    int dpi_ = 96;
    UniqueFont font_;
    GraphicHost graphics_;
    ChildControls controls_;
    int modalResult_ = mrNone;
    bool modal_ = false;
    bool created_ = false;
};

}  // namespace win
