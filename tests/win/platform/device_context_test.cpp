// Device contexts and what is selected into them: every one has an owner, so that a
// paint that raises leaves no context behind and deletes no object still selected.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "win/handle.h"
#include "win/paint.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The brush is owned by this scope, so it is freed once the rectangle is filled.
void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    const win::UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

TEST(SelectedObject, PutsBackWhatWasSelectedHoweverItsScopeEnds)
{
    const win::WindowDC screen(nullptr);
    const win::UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    // Made compatible with the screen, not with the memory context, whose initial bitmap is
    // monochrome.
    const win::UniqueBitmap first(CreateCompatibleBitmap(screen.get(), 4, 4));
    const win::UniqueBitmap second(CreateCompatibleBitmap(screen.get(), 4, 4));
    // Declared after the context and both bitmaps, so it is destroyed before them and no bitmap is
    // deleted while still selected.
    const win::SelectedObject outer(dc.get(), first.get());
    {
        const win::SelectedObject inner(dc.get(), second.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), second.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), first.get());
    // The same check with the scope left by an exception: unwinding destroys the inner selection
    // before the handler runs.
    try {
        const win::SelectedObject inner(dc.get(), second.get());
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), first.get());
}

TEST(PaintBuffered, APaintThatRaisesFreesItsBufferAndCopiesNothing)
{
    const win::WindowDC screen(nullptr);
    const win::UniqueMemoryDC target(CreateCompatibleDC(screen.get()));
    const win::UniqueBitmap surface(CreateCompatibleBitmap(screen.get(), 16, 16));
    const win::SelectedObject selected(target.get(), surface.get());
    const RECT area{0, 0, 16, 16};
    // White is the known background: a red pixel in the target later can only have come from the
    // buffer.
    Fill(target.get(), area, kWhite);

    // Plain copies of the handles, taken inside the paint and owning nothing, so that the objects
    // can be asked after once PaintBuffered has let go of them.
    HDC buffer = nullptr;
    HGDIOBJ bitmap = nullptr;
    EXPECT_THROW(win::PaintBuffered(target.get(), area,
                                    [&](HDC dc) {
                                        buffer = dc;
                                        bitmap = GetCurrentObject(dc, OBJ_BITMAP);
                                        Fill(dc, area, kRed);
                                        throw std::runtime_error("paint failed");
                                    }),
                 std::runtime_error);
    // Without these two checks a paint that never ran would pass, since GetObjectType also returns
    // 0 for a null handle.
    ASSERT_NE(buffer, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(GetObjectType(buffer), 0u) << "the buffer's device context is still there";
    EXPECT_EQ(GetObjectType(bitmap), 0u) << "the buffer's bitmap is still there";
    EXPECT_EQ(GetPixel(target.get(), 8, 8), kWhite);

    // The next paint draws as ever.
    win::PaintBuffered(target.get(), area, [&](HDC dc) { Fill(dc, area, kRed); });
    // Red now arrives through the same target, so the earlier white pixel was due to the exception
    // and not to a copy that never works.
    EXPECT_EQ(GetPixel(target.get(), 8, 8), kRed);
}

}  // namespace
