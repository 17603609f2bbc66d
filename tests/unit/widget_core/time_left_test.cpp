/*
 * Checks the texts built around a coming fasting time, using plain strings and numbers with no
 * window. A shown time is read back into a minute of the day, and a count of seconds becomes a
 * line in Kyrgyz and Russian. Reminders name the region without its access-key ampersands. The
 * tray tip joins a title to the time-left line and follows the same cutting rules that are checked
 * for text of a given capacity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "time_left.h"

namespace {

using widget::DayTime;

TEST(ShownMinute, OnlyTimesAsTheLabelsShowThem)
{
    struct Case {
        const wchar_t* shown;
        std::optional<int> minute;
    };
    // The result is hours times 60 plus minutes, so 17:02 gives 17 * 60 + 2 = 1022. The hour may
    // have one or two digits but the minute needs exactly two, and label text that is no time
    // gives an empty optional instead of a number.
    const Case cases[] = {
        {L"6:05", 365},
        {L"17:02", 1022},
        {L"0:00", 0},
        {L"23:59", 1439},
        {L"06:05", 365},
        {L"Label6", std::nullopt},
        {L"", std::nullopt},
        {L"24:00", std::nullopt},
        {L"6:60", std::nullopt},
        {L"6:5", std::nullopt},
        {L"6:055", std::nullopt},
        {L" 6:05", std::nullopt},
        {L"123:00", std::nullopt},
        {L":05", std::nullopt},
        {L"6-05", std::nullopt},
        {L"a:05", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widget::ShownMinute(c.shown), c.minute) << testing::PrintToString(std::wstring(c.shown));
}

TEST(TimeLeftLine, HoursAndMinutesRoundedUpInBothLanguages)
{
    struct Case {
        DayTime time;
        int secondsLeft;
        const wchar_t* line;
    };
    // Seconds are rounded up to whole minutes before the split into hours: 8041 s becomes 135 min,
    // shown as 2 h 15 min. Rounding after the split could show 3599 s as 60 minutes instead of 1
    // hour. A part that is zero is left out.
    const Case cases[] = {
        {DayTime::Evening, 2 * 3600 + 15 * 60, L"Ооз ачууга 2 саат 15 мүн / До ифтара 2 ч 15 мин"},
        {DayTime::Evening, 2 * 3600 + 14 * 60 + 1, L"Ооз ачууга 2 саат 15 мүн / До ифтара 2 ч 15 мин"},
        {DayTime::Morning, 2 * 3600, L"Ооз бекитүүгө 2 саат / До конца сухура 2 ч"},
        {DayTime::Morning, 2 * 3600 + 1, L"Ооз бекитүүгө 2 саат 1 мүн / До конца сухура 2 ч 1 мин"},
        {DayTime::Evening, 3599, L"Ооз ачууга 1 саат / До ифтара 1 ч"},
        {DayTime::Evening, 59 * 60, L"Ооз ачууга 59 мүн / До ифтара 59 мин"},
        {DayTime::Evening, 600, L"Ооз ачууга 10 мүн / До ифтара 10 мин"},
        {DayTime::Evening, 61, L"Ооз ачууга 2 мүн / До ифтара 2 мин"},
        {DayTime::Evening, 60, L"Ооз ачууга 1 мүн / До ифтара 1 мин"},
        {DayTime::Evening, 1, L"Ооз ачууга 1 мүн / До ифтара 1 мин"},
        {DayTime::Morning, 23 * 3600 + 59 * 60 + 59, L"Ооз бекитүүгө 24 саат / До конца сухура 24 ч"},
    };
    for (const auto& c : cases) EXPECT_EQ(widget::TimeLeftLine(c.time, c.secondsLeft), c.line) << c.secondsLeft;
}

TEST(ReminderText, NamesTheTimeAndTheRegionAsItsLabelDrawsIt)
{
    EXPECT_EQ(widget::ReminderText(DayTime::Evening, L"17:02", L"Бишкек"),
              L"Ооз ачуу — 17:02 (Бишкек)\nИфтар — 17:02 (Бишкек)");
    EXPECT_EQ(widget::ReminderText(DayTime::Morning, L"6:05", L"&Talas"),
              L"Ооз бекитүү — 6:05 (Talas)\nКонец сухура — 6:05 (Talas)");
    // An empty region drops the parentheses as well as the name.
    EXPECT_EQ(widget::ReminderText(DayTime::Morning, L"6:05", L""), L"Ооз бекитүү — 6:05\nКонец сухура — 6:05");
}

TEST(WithoutAccessKeys, DrawsWhatALabelDraws)
{
    // An ampersand is dropped and the character after it is kept, even a space, which is why "Ош &
    // Co" ends up with two spaces. In "&&&x" the first two make one drawn ampersand and the third
    // is dropped before x.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Бишкек", L"Бишкек"}, {L"&Talas", L"Talas"}, {L"Ош & Co", L"Ош  Co"},
        {L"A&&B", L"A&B"},      {L"end&", L"end"},     {L"&&&x", L"&x"},
    };
    for (const auto& [caption, drawn] : cases) EXPECT_EQ(widget::WithoutAccessKeys(caption), drawn);
}

TEST(FitText, CutsToTheCapacityWithoutSplittingAPairOrLeavingALineBreak)
{
    const std::wstring pair = L"\xD83C\xDF19";  // one character outside the basic plane
    struct Case {
        std::wstring text;
        size_t capacity;
        std::wstring fitted;
    };
    // The capacity counts the terminating null, so 4 leaves room for three units. With "ab" and
    // the pair, the third unit would be a lone high half, so the cut moves back to "ab".
    const Case cases[] = {
        {L"abc", 4, L"abc"},
        {L"abcd", 4, L"abc"},
        {L"ab" + pair, 5, L"ab" + pair},
        {L"ab" + pair, 4, L"ab"},
        {L"abc" + pair, 5, L"abc"},  // the high half would end the text
        {L"ab" + pair + L"c", 5, L"ab" + pair},
        {L"abc\ndef", 5, L"abc"},  // no line break left dangling
        {L"abc\r\ndef", 6, L"abc"},
        {L"abc", 1, L""},
        {L"abc", 0, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(widget::FitText(c.text, c.capacity), c.fitted) << c.capacity;
        // The maximum with 1 is for capacity 0, where no size could be less than the bound and the
        // empty text has to pass.
        EXPECT_LT(widget::FitText(c.text, c.capacity).size(), std::max<size_t>(c.capacity, 1));
    }
}

TEST(TrayTip, TitleFirstThenTheTimeLeftWithinTheShellsCapacity)
{
    const std::wstring line = widget::TimeLeftLine(DayTime::Evening, 8100);
    EXPECT_EQ(widget::TrayTip(L"Dayglass", line), L"Dayglass\n" + line);
    EXPECT_EQ(widget::TrayTip(L"Dayglass", L""), L"Dayglass");

    // A title that leaves no room: the line is cut, then gone, never the title's start.
    const std::wstring title100(100, L't');
    const std::wstring tip = widget::TrayTip(title100, line);
    EXPECT_EQ(tip.size(), widget::kTrayTipCapacity - 1);
    // 100 title characters, the line break and 26 characters of the line make 127, which leaves
    // one place for the terminating null.
    EXPECT_EQ(tip, title100 + L"\n" + line.substr(0, 26));
    // After 126 characters only the line break would still fit, and a dangling break is removed,
    // so the title stands alone.
    EXPECT_EQ(widget::TrayTip(std::wstring(126, L't'), line), std::wstring(126, L't'));
    EXPECT_EQ(widget::TrayTip(std::wstring(200, L't'), line), std::wstring(127, L't'));
}

}  // namespace
