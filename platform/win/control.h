// What a form holds: controls without a window of their own, which the form paints
// and hands the mouse to (pictures), and child-window controls, which the form
// creates with its window, scales with its density and hands its commands to.
#pragma once

#include <windows.h>

#include <cstdint>
#include <type_traits>

namespace win {

class TForm;

// Position and size in design pixels (96 DPI), relative to the parent's client area.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class MouseButton { Left, Right, Middle };

// The keys and buttons held during a mouse event, and the double-click mark.
enum class Shift : uint8_t {
    None = 0,
    Shift = 1,
    Alt = 2,
    Ctrl = 4,
    Left = 8,
    Right = 16,
    Middle = 32,
    Double = 64,
};
inline constexpr Shift operator|(Shift a, Shift b) noexcept
{
    return static_cast<Shift>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

// The shift state of a mouse message: its MK_ flags, Alt from the keyboard.
Shift ShiftFromMouseMessage(WPARAM wParam, bool doubleClick) noexcept;

class TGraphicControl {
public:
    TGraphicControl(TForm& parent, Bounds bounds);
    virtual ~TGraphicControl();
    TGraphicControl(const TGraphicControl&) = delete;
    TGraphicControl& operator=(const TGraphicControl&) = delete;

    TForm& Parent() const noexcept { return parent_; }
    const Bounds& DesignBounds() const noexcept { return bounds_; }
    RECT ClientRect() const;  // in the parent's client pixels at its density

    virtual void Paint(HDC dc, const RECT& rect) = 0;
    // Coordinates are in the control's own pixels.
    virtual void MouseDown(MouseButton, Shift, int, int) {}
    virtual void MouseMove(Shift, int, int) {}

private:
    TForm& parent_;
    Bounds bounds_;
};

// A control drawn over its form's picture (a transparent label). The form paints
// every overlay into each of them, so that overlapping ones never cut each other.
class TOverlay {
public:
    virtual ~TOverlay() = default;
    // Draws the control's own part at its place in the form's client area.
    virtual void PaintOverlay(HDC dc) = 0;
};

class TWinControl {
public:
    explicit TWinControl(TForm& parent);
    virtual ~TWinControl();
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    TForm& Parent() const noexcept { return parent_; }
    virtual HWND ControlHwnd() const noexcept = 0;
    // Creates the child window once the form's window exists.
    virtual void CreateControl(HWND parent, int dpi) = 0;
    // Places the control and sets its font for the form's density.
    virtual void ApplyDpi(int dpi) = 0;
    // WM_COMMAND and WM_NOTIFY of this control, handed on by the form.
    virtual void Command(WORD) {}
    virtual LRESULT Notify(NMHDR*) { return 0; }

protected:
    // A step of the constructor of a final class, and of no other, once its members are
    // made: the form takes the control in, and when the form's window exists creates the
    // control's window and fits it at once, through the virtual functions above. Only a
    // final class is complete by then: called from a base's constructor, they would run
    // as the base's.
    template <class Control>
    void Register(Control* control)
    {
        static_assert(std::is_final_v<Control>, "a control registers from its final class");
        (void)control;
        AddToParent();
    }

private:
    void AddToParent();

    TForm& parent_;
};

}  // namespace win
