#include "progress_bar.h"

#include <commctrl.h>

namespace win {

TProgressBar::TProgressBar(TForm& parent, Bounds bounds)
    : TStdControl(parent, {.className = PROGRESS_CLASSW, .style = PBS_SMOOTH, .bounds = bounds})
{
    Register(this);
}

void TProgressBar::CreateControl(HWND parent, int dpi)
{
    TStdControl::CreateControl(parent, dpi);
    SendMessageW(ControlHwnd(), PBM_SETRANGE32, 0, 100);
    SendMessageW(ControlHwnd(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void TProgressBar::SetPosition(int position)
{
    position_ = position;
    if (ControlHwnd()) SendMessageW(ControlHwnd(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

}  // namespace win
