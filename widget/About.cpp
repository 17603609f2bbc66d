#include "About.h"

#include <windows.h>

#include "win/control.h"

namespace widget {

TAboutBox* AboutBox = nullptr;

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The box's own font, which its button uses.
const win::FontSpec kBoxFont{.face = L"MS Sans Serif", .height = 11, .color = RGB(0, 0, 0)};
// Panel1's place in the box; the picture and the labels lie on it.
constexpr win::Bounds kPanel{8, 8, 353, 129};

win::Bounds OnPanel(int left, int top, int width, int height)
{
    return {kPanel.left + left, kPanel.top + top, width, height};
}

win::LabelParams Credit(win::Bounds bounds, const wchar_t* caption, int height, bool wordWrap = false)
{
    return {.bounds = bounds,
            .caption = caption,
            .font = {.face = L"Arial", .height = height, .color = kNavy},
            .wordWrap = wordWrap};
}

win::FormParams AboutParams()
{
    return {.caption = L"About",
            .clientWidth = 369,
            .clientHeight = 174,
            .border = win::FormBorder::Dialog,
            .color = kWhite,
            .font = kBoxFont,
            .position = POINT{1029, 619},
            .keepInWorkArea = true};
}

}  // namespace

// The panel's double bevel: lowered outside, raised inside.
class TAboutBox::Bevel : public win::TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint(HDC dc, const RECT& rect) override
    {
        RECT edge = rect;
        DrawEdge(dc, &edge, BDR_SUNKENOUTER | BDR_RAISEDINNER, BF_RECT);
    }
};

TAboutBox::TAboutBox()
    : TForm(AboutParams()),
      Panel1(std::make_unique<Bevel>(*this, kPanel)),
      ProgramIcon(*this, {.bounds = OnPanel(8, 8, 65, 57), .resource = L"LOGO"}),
      ProductName(*this, Credit(OnPanel(88, 16, 138, 24), L"Зармелек 2011", 21)),
      Version(*this, Credit(OnPanel(88, 40, 257, 24), L"Общинное издание, 2011", 21)),
      Copyright(*this, Credit(OnPanel(8, 72, 168, 18), L"Составители расписания", 16)),
      Comments(*this, Credit(OnPanel(8, 93, 217, 18), L"Программа: Dayglass", 16, true)),
      // The default button: Enter presses it, it takes the focus first, and a press
      // sets the box's modal result before its click handler runs.
      OKButton(*this,
               {.bounds = {151, 143, 75, 25},
                .caption = L"OK",
                .font = &kBoxFont,
                .isDefault = true,
                .modalResult = win::mrOk},
               [this] { OKButtonClick(); })
{
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::OKButtonClick()
{
    Close();
}

}  // namespace widget
