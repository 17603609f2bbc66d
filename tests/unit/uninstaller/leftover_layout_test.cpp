/*
 * Checks the wording of the list of leftover items and the size of the window that holds it. The
 * text tests hand ListLeftovers the items with two plain functions, one that widens bytes and one
 * that says whether a line fits, so the results rest on character counts and not on a font or code
 * page. The placing test hands PlaceLeftoverList its measurements in pixels and compares the
 * window, list, scroll bars and button that come back. The cases share constants but no changing
 * state, so their order does not matter.
 */
#include "leftover_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tidewipe {
namespace {

// The bytes of an ASCII line as wide text, whatever the encoding.
std::wstring Ascii(std::string_view bytes, rtl::TextEncoding)
{
    // Each byte becomes one wide unit by value, without decoding, so text passed through here has
    // to stay ASCII.
    return std::wstring(bytes.begin(), bytes.end());
}

// Every character one unit wide.
FitsWidth AtMost(size_t width)
{
    // The width is captured by value because the returned function outlives this call. The limit
    // itself still fits: 60 characters pass AtMost(60), 61 do not.
    return [width](std::wstring_view text) { return text.size() <= width; };
}

// Spelled out here, so a changed wording in the tested code fails the cases. At 50 characters it
// fits the 60 units and is not shortened.
const std::wstring kHeading = L"These items will be removed when Windows restarts:";
// 79 characters: wider than the 60 units the cases give a line.
const std::string kLong = "C:\\" + std::string(70, 'x');

struct ListCase {
    const char* name;
    std::vector<WalkItem> leftovers;
    // The lines of the list, parted by \r\n with none after the last.
    std::wstring text;
    // The tooltip's text: empty when every line fits, else only the lines that were shortened,
    // whole again but broken to fit the width.
    std::wstring wholeLines;
};

// "File: " and kLong make 79 characters. The shortened line keeps 28 in front, three dots and 29
// at the end, which is exactly 60. "Directory: " is five longer than "File: ", so 14 x remain in
// front instead of 19. In the tooltip the line breaks after the backslash, and the 70 x that
// follow split into 60 and 10.
TEST(ListLeftovers, WhatStayedFirstThenWhatGoesAtTheRestartUnderItsHeading)
{
    // An item written without a Removal counts as one that stayed.
    const ListCase cases[] = {
        {"nothing", {}, L"", L""},
        {"what stayed, in walk order",
         {{ItemKind::File, "C:\\App\\a.dll"}, {ItemKind::Directory, "C:\\App"}},
         L"File: C:\\App\\a.dll\r\nDirectory: C:\\App",
         L""},
        {"only what goes at the restart: the heading first",
         {{ItemKind::File, "C:\\App\\held.dll", Removal::AtRestart}},
         kHeading + L"\r\nFile: C:\\App\\held.dll",
         L""},
        {"mixed: the heading once, after everything that stayed; nothing of what is gone",
         {{ItemKind::File, "C:\\App\\held.dll", Removal::AtRestart},
          {ItemKind::RegistryKey, "HKEY_CURRENT_USER\\Software\\App"},
          {ItemKind::File, "C:\\App\\gone.txt", Removal::Gone},
          {ItemKind::Directory, "C:\\App", Removal::AtRestart},
          {ItemKind::Command, "un.exe /x"}},
         L"Registry key: HKEY_CURRENT_USER\\Software\\App\r\nCommand: un.exe /x\r\n" + kHeading +
             L"\r\nFile: C:\\App\\held.dll\r\nDirectory: C:\\App",
         L""},
        {"a line too wide: shortened in the list, whole in lines for the tooltip",
         {{ItemKind::File, "C:\\App\\a.dll"}, {ItemKind::File, kLong}},
         L"File: C:\\App\\a.dll\r\nFile: C:\\" + std::wstring(19, L'x') + L"..." + std::wstring(29, L'x'),
         L"File: C:\\\r\n" + std::wstring(60, L'x') + L"\r\n" + std::wstring(10, L'x')},
        {"two lines too wide, one of them under the heading: both whole in the tooltip",
         {{ItemKind::File, kLong, Removal::AtRestart}, {ItemKind::Directory, kLong}},
         L"Directory: C:\\" + std::wstring(14, L'x') + L"..." + std::wstring(29, L'x') + L"\r\n" + kHeading +
             L"\r\nFile: C:\\" + std::wstring(19, L'x') + L"..." + std::wstring(29, L'x'),
         L"Directory: C:\\\r\n" + std::wstring(60, L'x') + L"\r\n" + std::wstring(10, L'x') + L"\r\nFile: C:\\\r\n" +
             std::wstring(60, L'x') + L"\r\n" + std::wstring(10, L'x')},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LeftoverList list = ListLeftovers(c.leftovers, rtl::TextEncoding::Ansi, Ascii, AtMost(60));
        EXPECT_EQ(list.text, c.text);
        EXPECT_EQ(list.wholeLines, c.wholeLines);
    }
}

// The items' lines read as the log does; the heading is UTF-8 whatever the log.
TEST(ListLeftovers, WidensTheItemsAsTheLogReadsAndTheHeadingAsUtf8)
{
    // Marks each piece with the encoding it was widened in, so the expected text shows which
    // encoding went with which line.
    const Widen tagged = [](std::string_view bytes, rtl::TextEncoding encoding) {
        return (encoding == rtl::TextEncoding::Utf8 ? L"u:" : L"a:") + Ascii(bytes, encoding);
    };
    const std::vector<WalkItem> leftovers{{ItemKind::File, "C:\\a", Removal::AtRestart}};
    // Between the two calls only the log's encoding changes: the item's mark turns from a: to u:,
    // the heading's stays u:. A width of 80 keeps both lines whole.
    EXPECT_EQ(ListLeftovers(leftovers, rtl::TextEncoding::Ansi, tagged, AtMost(80)).text,
              L"u:" + kHeading + L"\r\na:File: C:\\a");
    EXPECT_EQ(ListLeftovers(leftovers, rtl::TextEncoding::Utf8, tagged, AtMost(80)).text,
              L"u:" + kHeading + L"\r\nu:File: C:\\a");
}

// The room of a list at 96 dots per inch: sunken edges of 2 pixels, scroll bars of 17, a
// work area that leaves 1000 × 700 for the client area, labels that end at 250.
ListRoom Room(int textWidth, int textHeight)
{
    // With 4 for the edges and 6 for margins, the text needs 10 more across, the same as
    // controlAcross here, so that field decides nothing until a case raises it.
    return ListRoom{.textWidth = textWidth,
                    .textHeight = textHeight,
                    .edges = 4,
                    .controlAcross = 10,
                    .scrollBar = 17,
                    .largestClientWidth = 1000,
                    .largestClientHeight = 700,
                    .labelsRight = 250};
}

struct PlaceCase {
    const char* name;
    ListRoom room;
    // Rectangles read left, top, width, height. Of the two flags, the first is for scrolling down,
    // the second across.
    ListPlace place;
};

// Changes a copy, so each case starts from fresh values. The plain function pointer accepts only
// lambdas without captures.
ListRoom With(ListRoom room, void (*change)(ListRoom&))
{
    change(room);
    return room;
}

// Across, 909 of text plus 10 gives a list of 919, and 73 + 919 + 8 is the full 1000. At 910 the
// bar across appears and the list grows by its 17, from 36 to 53. Down, 700 less 40, 8, 22 and 6
// leaves 624 for the list: 597 + 10 + 17 just fits, 598 does not.
TEST(PlaceLeftoverList, TheListAsLargeAsItsTextWithinTheWorkArea)
{
    // The list starts 8 to the right of the pages (65) and at 40 down; 8 below it the
    // Close button (75 × 22), and 6 below that the window's edge.
    const PlaceCase cases[] = {
        {"one short line: the designed window, the button where it was designed",
         Room(100, 13),
         {303, 107, {73, 40, 222, 31}, false, false, {220, 79, 75, 22}}},
        {"two short lines: the window grows down to hold them",
         Room(150, 26),
         {303, 112, {73, 40, 222, 36}, false, false, {220, 84, 75, 22}}},
        {"labels wider than the list: the window holds them",
         With(Room(150, 26), [](ListRoom& r) { r.labelsRight = 400; }),
         {408, 112, {73, 40, 327, 36}, false, false, {325, 84, 75, 22}}},
        {"a wide line: the window grows across, the edges and margins around the text",
         Room(600, 26),
         {691, 112, {73, 40, 610, 36}, false, false, {608, 84, 75, 22}}},
        {"an edit control that keeps more across than edges and margins: its room counts",
         With(Room(600, 26), [](ListRoom& r) { r.controlAcross = 12; }),
         {693, 112, {73, 40, 612, 36}, false, false, {610, 84, 75, 22}}},
        {"an edit control that keeps less: the edges and margins still count",
         With(Room(600, 26), [](ListRoom& r) { r.controlAcross = 2; }),
         {691, 112, {73, 40, 610, 36}, false, false, {608, 84, 75, 22}}},
        {"exactly as wide as the work area allows: not cut",
         Room(909, 26),
         {1000, 112, {73, 40, 919, 36}, false, false, {917, 84, 75, 22}}},
        {"one pixel wider: cut across, the window as wide as it may be, room below for the bar",
         Room(910, 26),
         {1000, 129, {73, 40, 919, 53}, false, true, {917, 101, 75, 22}}},
        {"taller than the work area: cut down, the window as tall as it may be, room across for the bar",
         Room(300, 800),
         {408, 700, {73, 40, 327, 624}, true, false, {325, 672, 75, 22}}},
        {"one pixel too tall once the bar across takes its room: cut both ways",
         Room(1200, 598),
         {1000, 700, {73, 40, 919, 624}, true, true, {917, 672, 75, 22}}},
        {"exactly as tall as fits with the bar across: cut across only",
         Room(1200, 597),
         {1000, 700, {73, 40, 919, 624}, false, true, {917, 672, 75, 22}}},
        {"a work area smaller than the design: the designed window, the text cut both ways",
         With(Room(400, 26),
              [](ListRoom& r) {
                  // Both limits lie below the designed 303 × 107, which wins. The text needs 410 ×
                  // 36 but the list stays 222 × 31, hence both bars.
                  r.largestClientWidth = 200;
                  r.largestClientHeight = 80;
              }),
         {303, 107, {73, 40, 222, 31}, true, true, {220, 79, 75, 22}}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ListPlace place = PlaceLeftoverList(c.room);
        // Compared member by member, so a failure shows which part is off and the remaining checks
        // still run.
        EXPECT_EQ(place.clientWidth, c.place.clientWidth);
        EXPECT_EQ(place.clientHeight, c.place.clientHeight);
        EXPECT_EQ(place.list, c.place.list);
        EXPECT_EQ(place.scrollsDown, c.place.scrollsDown);
        EXPECT_EQ(place.scrollsAcross, c.place.scrollsAcross);
        EXPECT_EQ(place.closeButton, c.place.closeButton);
    }
}

}  // namespace
}  // namespace tidewipe
