// A smooth progress bar (a continuous bar, not blocks) over the range 0 to 100.
#pragma once

#include "std_control.h"

namespace win {

class TProgressBar final : public TStdControl {
public:
    TProgressBar(TForm& parent, Bounds bounds);

    void CreateControl(HWND parent, int dpi) override;
    int Position() const noexcept { return position_; }
    void SetPosition(int position);

private:
    int position_ = 0;
};

}  // namespace win
