// Pieces of the window layer that the widget relies on: keeping a box on screen,
// resizing pictures row by row, decoding and drawing the program's pictures.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "rtl/exceptions.h"
#include "win/application.h"
#include "win/dpi.h"
#include "win/handle.h"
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
             FitCase{{100, 100, 469, 300}, {100, 100, 469, 300}},     // fits: stays
             FitCase{{1029, 619, 1398, 819}, {655, 568, 1024, 768}},  // the designed place on 1024 x 768
             FitCase{{-50, 10, 319, 210}, {0, 10, 369, 210}},         // off the left edge
             FitCase{{10, -30, 379, 170}, {10, 0, 379, 200}},         // above the top
             FitCase{{900, 10, 2000, 100}, {0, 10, 1100, 100}},       // wider than the area: left edge inside
         }) {
        const RECT got = win::FitIntoArea(c.rect, area);
        EXPECT_TRUE(EqualRect(&got, &c.expected))
            << got.left << "," << got.top << " " << got.right << "," << got.bottom;
    }
}

// A picture in memory: premultiplied BGRA rows from the top.
struct Pixels {
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

// Resizes the picture as a decoder hands it over, row by row, noting the rows asked for.
Pixels Resize(const Pixels& source, int width, int height, std::vector<int>* rowsRead = nullptr)
{
    Pixels result{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    win::ResizeRows(
        source.width, source.height,
        [&](int row, uint32_t* out) {
            if (rowsRead) rowsRead->push_back(row);
            const auto from = source.pixels.begin() + static_cast<ptrdiff_t>(row) * source.width;
            std::copy(from, from + source.width, out);
        },
        width, height, result.pixels.data());
    return result;
}

Pixels Solid(int width, int height, uint32_t pixel)
{
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), pixel)};
}

TEST(ResizeRows, ShrinkingAveragesEverySourcePixel)
{
    const Pixels checker{2, 2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}};
    const auto one = Resize(checker, 1, 1);
    EXPECT_EQ(one.pixels[0], 0xFF808080u);

    // 708 -> 300, as the widget's picture at 96 DPI: a flat colour stays exactly flat.
    const auto scaled = Resize(Solid(708, 708, 0xFF2040C0), 300, 300);
    for (uint32_t pixel : scaled.pixels) ASSERT_EQ(pixel, 0xFF2040C0u);

    // Three columns into two: the middle one is shared half and half.
    const Pixels row{3, 1, {0xFF000000, 0xFF000060, 0xFF0000C0}};
    const auto two = Resize(row, 2, 1);
    EXPECT_EQ(two.pixels, (std::vector<uint32_t>{0xFF000020, 0xFF0000A0}));
}

TEST(ResizeRows, EnlargingInterpolatesBetweenNeighbours)
{
    const Pixels stripe{2, 1, {0xFF000000, 0xFFC8C8C8}};
    const auto wide = Resize(stripe, 4, 1);
    EXPECT_EQ(wide.pixels[0], 0xFF000000u);
    EXPECT_EQ(wide.pixels[3], 0xFFC8C8C8u);
    EXPECT_GT(wide.pixels[1] & 0xFF, 0u);
    EXPECT_LT(wide.pixels[1] & 0xFF, wide.pixels[2] & 0xFF);
}

// The picture goes through once, top to bottom, whichever way it is resized: the whole
// of it is never needed at once.
TEST(ResizeRows, ReadsEachSourceRowOnceInOrder)
{
    std::vector<int> all(708);
    std::iota(all.begin(), all.end(), 0);
    for (const int height : {300, 450, 708, 1000}) {
        std::vector<int> read;
        Resize(Solid(4, 708, 0xFF000000), 4, height, &read);
        EXPECT_EQ(read, all) << height;
    }
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { app_.Initialize(); }

    // The picture drawn over white into a bitmap of the size, and read back.
    static Pixels DrawnOnWhite(win::TPicture& picture, int width, int height)
    {
        const win::WindowDC screen(nullptr);
        const win::UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
        const win::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
        const win::SelectedObject selected(dc.get(), bitmap.get());
        const RECT all{0, 0, width, height};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        picture.Draw(dc.get(), all);
        Pixels drawn{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) drawn.pixels.push_back(GetPixel(dc.get(), x, y));
        return drawn;
    }
    static COLORREF At(const Pixels& p, int x, int y)
    {
        return p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)];
    }
    static bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 60; }

    win::TApplication app_;
};

TEST_F(PictureTest, TheProgramsJpegIsDrawnOpaqueAtEachSizeAskedFor)
{
    auto background = win::TPicture::FromResource(L"BACKGROUND");
    // At 96 and at 144 DPI: the band of the day's names is dark all across, the sky above
    // it blue-violet.
    for (const int size : {300, 450}) {
        const Pixels drawn = DrawnOnWhite(background, size, size);
        for (int x : {5, size / 2, size - 5}) EXPECT_TRUE(Dark(At(drawn, x, size * 220 / 300))) << size << " " << x;
        const COLORREF sky = At(drawn, size / 2, size / 5);
        EXPECT_GT(GetBValue(sky), GetGValue(sky) + 10) << size;
    }
}

TEST_F(PictureTest, TheProgramsPngIsBlendedWhereItIsTransparent)
{
    auto logo = win::TPicture::FromResource(L"LOGO");
    const Pixels drawn = DrawnOnWhite(logo, 65, 57);
    // Its corners are clear, its middle is drawn.
    EXPECT_EQ(At(drawn, 0, 0), RGB(255, 255, 255));
    EXPECT_NE(At(drawn, 32, 28), RGB(255, 255, 255));
}

TEST_F(PictureTest, AMissingPictureFailsAtOnceAndABadOneWhenFirstDrawnOnly)
{
    EXPECT_THROW(win::TPicture::FromResource(L"NO_SUCH_PICTURE"), rtl::Exception);
    static const char notAPicture[] = "plain text";
    auto bad = win::TPicture::FromBytes(notAPicture, sizeof notAPicture);
    try {
        DrawnOnWhite(bad, 10, 10);
        ADD_FAILURE() << "bad bytes were drawn";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind(L"Invalid picture (error 0x", 0), 0u) << e.Message();
    }
    // Tried once: from then on it draws nothing, at any size.
    for (const int size : {10, 20}) {
        const Pixels drawn = DrawnOnWhite(bad, size, size);
        for (COLORREF c : drawn.pixels) ASSERT_EQ(c, RGB(255, 255, 255));
    }
}

}  // namespace
