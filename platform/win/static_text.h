// A line of text in the form's font that sizes itself to its text from its left
// edge, on the form's colour. Its text is its window text, so it can be read back.
#pragma once

#include "std_control.h"

namespace win {

class TStaticText final : public TStdControl {
public:
    TStaticText(TForm& parent, Bounds bounds, std::wstring text, const FontSpec* font);

protected:
    void Fit() override;
};

}  // namespace win
