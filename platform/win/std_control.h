// A control that is one of the system's own child windows (button, static text,
// progress bar, edit box), placed in design pixels and drawn in a font that its form
// hands to it. It can be hidden and shown, as the pages of a page container are.
#pragma once

#include <windows.h>

#include <string>

#include "control.h"
#include "font.h"
#include "handle.h"

namespace win {

struct StdControlParams {
    const wchar_t* className = L"STATIC";
    DWORD style = 0;  // WS_CHILD and WS_VISIBLE are added
    DWORD exStyle = 0;
    std::wstring text{};
    Bounds bounds{};
    const FontSpec* font = nullptr;  // the form's font, followed whenever the density changes
    bool visible = true;
    int id = 0;  // the child window's identifier (IDOK: the one that Enter presses)
};

// The base of the system's controls; each final class registers itself (control.h).
class TStdControl : public TWinControl {
public:
    HWND ControlHwnd() const noexcept override { return hwnd_.get(); }
    // Raises rtl::Exception with the system's text when the window cannot be created.
    void CreateControl(HWND parent, int dpi) override;
    void ApplyDpi(int dpi) override;

    const Bounds& DesignBounds() const noexcept { return params_.bounds; }
    void SetDesignBounds(Bounds bounds);
    const std::wstring& Text() const noexcept { return params_.text; }
    void SetText(std::wstring text);
    bool Visible() const noexcept { return params_.visible; }
    void SetVisible(bool visible);
    HFONT Font() const noexcept { return font_.get(); }
    int Dpi() const noexcept { return dpi_; }

protected:
    TStdControl(TForm& parent, StdControlParams params);

    // A derived control may size itself, for instance to its text, before it is placed.
    virtual void Fit() {}
    void SetDesignSize(int width, int height) noexcept;

private:
    void Place();

    StdControlParams params_;
    UniqueFont font_;  // outlives the window, which draws in it until it is destroyed
    UniqueWindow hwnd_;
    int dpi_ = 96;
};

// A system control of any class, with nothing of its own beyond what the base does.
class TSystemControl final : public TStdControl {
public:
    TSystemControl(TForm& parent, StdControlParams params);
};

}  // namespace win
