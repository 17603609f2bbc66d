// Pieces of the window layer that the widget relies on: keeping a box on screen,
// resizing pictures, decoding the program's pictures.
#include <windows.h>

#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "win/application.h"
#include "win/dpi.h"
#include "win/image_scale.h"
#include "win/picture.h"

namespace {

struct FitCase {
    RECT rect;
    RECT expected;
};

TEST(FitIntoArea, MovesTheLeastDistanceThatBringsTheRectangleInside)
{
    const RECT area{0, 0, 1024, 768};
    for (const FitCase& c : {
             FitCase{{100, 100, 469, 300}, {100, 100, 469, 300}},      // fits: stays
             FitCase{{1029, 619, 1398, 819}, {655, 568, 1024, 768}},   // the designed place on 1024 x 768
             FitCase{{-50, 10, 319, 210}, {0, 10, 369, 210}},          // off the left edge
             FitCase{{10, -30, 379, 170}, {10, 0, 379, 200}},          // above the top
             FitCase{{900, 10, 2000, 100}, {0, 10, 1100, 100}},        // wider than the area: left edge inside
         }) {
        const RECT got = win::FitIntoArea(c.rect, area);
        EXPECT_TRUE(EqualRect(&got, &c.expected)) << got.left << "," << got.top << " " << got.right << "," << got.bottom;
    }
}

win::PixelImage Solid(int width, int height, uint32_t pixel)
{
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), pixel)};
}

TEST(ResizeImage, ShrinkingAveragesEverySourcePixel)
{
    win::PixelImage checker{2, 2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}};
    const auto one = win::ResizeImage(checker, 1, 1);
    ASSERT_EQ(one.pixels.size(), 1u);
    EXPECT_EQ(one.pixels[0], 0xFF808080u);

    // 708 -> 300, as the widget's picture at 96 DPI: a flat colour stays exactly flat.
    const auto scaled = win::ResizeImage(Solid(708, 708, 0xFF2040C0), 300, 300);
    ASSERT_EQ(scaled.pixels.size(), 300u * 300u);
    for (uint32_t pixel : scaled.pixels) ASSERT_EQ(pixel, 0xFF2040C0u);
}

TEST(ResizeImage, EnlargingInterpolatesBetweenNeighbours)
{
    win::PixelImage stripe{2, 1, {0xFF000000, 0xFFC8C8C8}};
    const auto wide = win::ResizeImage(stripe, 4, 1);
    ASSERT_EQ(wide.pixels.size(), 4u);
    EXPECT_EQ(wide.pixels[0], 0xFF000000u);
    EXPECT_EQ(wide.pixels[3], 0xFFC8C8C8u);
    EXPECT_GT(wide.pixels[1] & 0xFF, 0u);
    EXPECT_LT(wide.pixels[1] & 0xFF, wide.pixels[2] & 0xFF);
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { app_.Initialize(); }
    win::TApplication app_;
};

TEST_F(PictureTest, DecodesTheProgramsJpegAndPngResources)
{
    auto background = win::TPicture::FromResource(L"BACKGROUND");
    EXPECT_EQ(background.Width(), 708);
    EXPECT_EQ(background.Height(), 708);
    auto logo = win::TPicture::FromResource(L"LOGO");
    EXPECT_EQ(logo.Width(), 379);
    EXPECT_EQ(logo.Height(), 379);
    EXPECT_THROW(win::TPicture::FromResource(L"NO_SUCH_PICTURE"), rtl::Exception);
    const char notAPicture[] = "plain text";
    EXPECT_THROW(win::TPicture::FromBytes(notAPicture, sizeof notAPicture), rtl::Exception);
}

TEST_F(PictureTest, DrawsStretchedAndOpaqueIntoADeviceContext)
{
    auto background = win::TPicture::FromResource(L"BACKGROUND");
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 300);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 300, 300};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    background.Draw(dc, all);
    // The band of the day's names is dark all across.
    for (int x : {5, 150, 295}) {
        const COLORREF c = GetPixel(dc, x, 220);
        EXPECT_LT(GetRValue(c) + GetGValue(c) + GetBValue(c), 3 * 60) << x;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}  // namespace
