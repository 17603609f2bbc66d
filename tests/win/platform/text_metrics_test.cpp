// Measuring text for controls that size themselves to it, and the way back from the
// monitor's pixels to design pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include "win/dpi.h"
#include "win/font.h"
#include "win/text_metrics.h"

namespace {

TEST(DesignPixels, RoundsUpSoThatTheScaledSizeNeverCutsWhatWasMeasured)
{
    // These are the scales from 100 to 300 percent; at each one, sizes from 0 to 400 pixels are
    // taken to design pixels and back.
    for (int dpi : {96, 120, 144, 168, 192, 288}) {
        for (int pixels = 0; pixels <= 400; ++pixels) {
            const int design = win::DesignPixels(pixels, dpi);
            ASSERT_GE(win::ScaleForDpi(design, dpi), pixels) << pixels << " px at " << dpi;
            // Rounding up may add at most one to the whole quotient: 13 pixels at 120 dpi give
            // 1248 / 120 = 10, so 11 is the limit.
            ASSERT_LE(design, pixels * win::kDesignDpi / dpi + 1) << pixels << " px at " << dpi;
        }
    }
    EXPECT_EQ(win::DesignPixels(13, 96), 13);
    EXPECT_EQ(win::DesignPixels(13, 120), 11);  // 10.4 design pixels
}

TEST(MeasureText, WrapsWithinTheWidthWhenTheFormatAsksForIt)
{
    const win::UniqueFont font = win::CreateFontFor({.face = L"Arial", .height = 16}, win::kDesignDpi);
    const wchar_t text[] = L"several words that do not fit on one narrow line";
    const SIZE line = win::MeasureText(nullptr, font.get(), text, DT_SINGLELINE | DT_NOPREFIX);
    // A third of the single line's width forces at least three lines. Breaks fall only between
    // words, so the words must be short enough to fit.
    const SIZE wrapped = win::MeasureText(nullptr, font.get(), text, DT_WORDBREAK | DT_NOPREFIX, line.cx / 3);
    EXPECT_GT(line.cx, 0);
    EXPECT_GT(line.cy, 0);
    EXPECT_LE(wrapped.cx, line.cx / 3);
    EXPECT_GE(wrapped.cy, 3 * line.cy);
}

}  // namespace
