// The main window's start-up, daily refresh, midnight renewal and region choice, run
// in-process: each case writes its own tables into a scratch working directory, sets
// the clock, records the error boxes and the process end instead of showing them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "About.h"
#include "Unit1.h"
#include "clock.h"
#include "faulty_files.h"
#include "files.h"
#include "regional_format.h"
#include "rtl/exceptions.h"
#include "table_files.h"
#include "widget_test.h"
#include "win/application.h"
#include "win/date_time.h"
#include "win/handle.h"
#include "win/text_conversion.h"
#include "win/tray_icon.h"

namespace {

namespace fs = std::filesystem;
using widget::Form1;

using testing_support::HaltCalled;
using testing_support::ReadBytes;

constexpr auto kAnsi = rtl::TextEncoding::Ansi;
// The UTF-8 byte order mark, and names in UTF-8: Өзгөн is beyond code page 1251.
const std::string kMark = "\xEF\xBB\xBF";
const std::string kOzgon = "\xD3\xA8\xD0\xB7\xD0\xB3\xD3\xA9\xD0\xBD";
const std::string kOsh = "\xD0\x9E\xD1\x88";

rtl::LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return {year, month, day, hour, minute, second, 0};
}

// A schedule line in the widget's columns for the date as this system renders it.
std::wstring Line(const rtl::LocalDateTime& date, const wchar_t* morning, const wchar_t* evening)
{
    return win::FormatShortDate(date) + L" " + morning + L" " + evening;
}

// What the shell is given for the icon, call by call.
struct ShellCall {
    DWORD message;
    UINT flags;
    std::wstring tip;  // up to the tooltip's terminating zero, within its 128 characters
};

class Form1Test : public testing_support::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        win::SetShellNotifyIcon([this](DWORD message, NOTIFYICONDATAW& data) {
            const size_t tipLength = wcsnlen(data.szTip, std::size(data.szTip));
            calls_.push_back({message, data.uFlags, std::wstring(data.szTip, tipLength)});
            return Shell_NotifyIconW(message, &data);
        });
    }

    // The shell was told to remove the icon after it was last told to add it.
    bool IconRemovedFromTheShell() const
    {
        for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
            if (call->message == NIM_DELETE) return true;
            if (call->message == NIM_ADD) return false;
        }
        return false;
    }

    std::vector<ShellCall> calls_;

    void WriteStandardTables()
    {
        WriteTable("new2010.tbl",
                   {L"Расписание", Line(At(2026, 12, 19), L"6:04", L"17:01"), Line(At(2026, 12, 20), L"6:05", L"17:02"),
                    Line(At(2026, 12, 21), L"6:05", L"17:02")});
        WriteTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Ош", L"-14", L"Talas", L"12"});
        WriteTable("diff.tbl", {L"0", L"Бишкек"});
    }

    std::vector<std::wstring> Texts() const
    {
        return {Form1->Label1.Caption(), Form1->Label2.Caption(), Form1->Label3.Caption(), Form1->Label4.Caption(),
                Form1->Label5.Caption(), Form1->Label6.Caption(), Form1->Label7.Caption(), Form1->Label8.Caption()};
    }

    // Runs a refresh or a tick as the program does, but lets a process end reach the test.
    std::optional<int> Refresh()
    {
        return Run([] { Form1->getProgramTime(); });
    }
    std::optional<int> Tick()
    {
        return Run([] { Form1->Timer1Timer(); });
    }
    std::optional<int> Run(const std::function<void()>& handler)
    {
        try {
            handler();
        } catch (const HaltCalled& halt) {
            return halt.exitCode;
        } catch (...) {
            win::TApplication::ShowException(std::current_exception());
        }
        return std::nullopt;
    }
};

const std::vector<std::wstring> kDesignTexts = {L"01",     L"Label2", L"Label3", L"Label4",
                                                L"Label5", L"Label6", L"Label7", L"Label8"};

TEST_F(Form1Test, SundayInDecemberShowsNamesTimesAndRegion)
{
    WriteStandardTables();
    Start();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"20", L"Бештин айы", L"Декабрь", L"Жекшемби", L"Воскресение",
                                                  L"6:05", L"17:02", L"Бишкек"}));
}

TEST_F(Form1Test, OneDigitDayHasNoLeadingZeroAndKeepsItsLeftEdge)
{
    now_ = At(2026, 12, 5);
    WriteStandardTables();
    WriteTable("new2010.tbl", {Line(now_, L"6:00", L"17:00")});
    Start();
    EXPECT_EQ(Form1->Label1.Caption(), L"5");
    EXPECT_EQ(Form1->Label1.PlacedRect().left, Form1->Scale(133));
    // Right-aligned names end at x 127 whatever their length; left-aligned ones start at 176.
    EXPECT_EQ(Form1->Label2.PlacedRect().right, Form1->Scale(127));
    EXPECT_EQ(Form1->Label4.PlacedRect().right, Form1->Scale(127));
    EXPECT_EQ(Form1->Label3.PlacedRect().left, Form1->Scale(176));
    EXPECT_EQ(Form1->Label8.PlacedRect().right, Form1->Scale(292));
}

TEST_F(Form1Test, FirstOfTwoMatchingLinesWins)
{
    WriteStandardTables();
    WriteTable("new2010.tbl", {Line(now_, L"5:01", L"16:01"), Line(now_, L"5:59", L"16:59")});
    Start();
    EXPECT_EQ(Form1->Label6.Caption(), L"5:01");
    EXPECT_EQ(Form1->Label7.Caption(), L"16:01");
}

TEST_F(Form1Test, LinesThatDifferFromTheRenderedDateNeverMatchAndTheProgramEnds)
{
    WriteStandardTables();
    Start();
    ASSERT_TRUE(Form1->TrayIcon1.Visible());
    const std::wstring date = win::FormatShortDate(now_);
    // A separator that neither the rendering nor a date in digits has.
    std::wstring otherSeparator = date;
    for (wchar_t& c : otherSeparator)
        if (c < L'0' || c > L'9') c = L'_';
    WriteTable("new2010.tbl", {L" " + date + L" 5:01 16:01", date.substr(0, 9) + L"X 5:02 16:02", L"",
                               otherSeparator + L" 5:03 16:03", L"20.12.26   5:04 16:04"});
    EXPECT_EQ(Refresh(), 0);
    EXPECT_FALSE(Form1->TrayIcon1.Visible());
    EXPECT_TRUE(IconRemovedFromTheShell());
    EXPECT_TRUE(boxes_.empty());
}

// A date that the system renders in more characters than a numeric date has (or
// cannot render at all) equals no line, blank lines included: the widget ends quietly.
TEST_F(Form1Test, ADateRenderedLongerThanAnyLineEqualsNoBlankLine)
{
    WriteStandardTables();
    Start();
    std::wstring names;
    for (int i = 0; i < 7; ++i) names += L"dddd MMMM ";
    testing_support::RegionalFormat format(LOCALE_SSHORTDATE, names.c_str());
    ASSERT_TRUE(format.Set());
    ASSERT_GT(win::FormatShortDate(now_).size(), 128u);
    WriteTable("new2010.tbl", {L"", L"Расписание", L"", L"19.12.2026 6:04 17:01"});
    EXPECT_EQ(Refresh(), 0);
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : win::WideToAnsi(boxes_[0].text));
    EXPECT_FALSE(Form1->TrayIcon1.Visible());
    EXPECT_TRUE(IconRemovedFromTheShell());
}

// Whatever the user's short date format, a table that writes its dates as dd.MM.yyyy
// or yyyy-MM-dd shows today's line; a table in the user's own format reads as ever,
// its exact line before any other, and a day that no line lists ends the program.
class AnyShortDateFormat : public Form1Test, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(AnyShortDateFormat, TodaysLineInDigitsOrInTheUsersFormat)
{
    testing_support::RegionalFormat format(LOCALE_SSHORTDATE, GetParam());
    ASSERT_TRUE(format.Set());
    WriteStandardTables();
    WriteTable("new2010.tbl",
               {L"Расписание", L"19.12.2026 6:04 17:01", L"20.12.2026 6:05 17:02", L"21.12.2026 6:06 17:03"});
    Start();
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : win::WideToAnsi(boxes_[0].text));
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"20", L"Бештин айы", L"Декабрь", L"Жекшемби", L"Воскресение",
                                                  L"6:05", L"17:02", L"Бишкек"}));

    WriteTable("new2010.tbl", {L"2026-12-19 5:04 16:01", L"2026-12-20 5:05 16:02"});
    EXPECT_EQ(Refresh(), std::nullopt);
    EXPECT_EQ(Form1->Label6.Caption(), L"5:05");

    // The user's own rendering keeps its place first, even after a line in digits.
    const std::wstring rendered = win::FormatShortDate(now_);
    ASSERT_EQ(rendered.size(), 10u);
    const wchar_t* inDigits = rendered == L"20.12.2026" ? L"2026-12-20 6:05 17:02" : L"20.12.2026 6:05 17:02";
    WriteTable("new2010.tbl", {inDigits, rendered + L" 4:44 15:55"});
    EXPECT_EQ(Refresh(), std::nullopt);
    EXPECT_EQ(Form1->Label6.Caption(), L"4:44");

    WriteTable("new2010.tbl", {L"19.12.2026 6:04 17:01", L"2026-12-21 6:06 17:03"});
    EXPECT_EQ(Refresh(), 0);
    EXPECT_FALSE(Form1->TrayIcon1.Visible());
    EXPECT_TRUE(IconRemovedFromTheShell());
}

INSTANTIATE_TEST_SUITE_P(Formats, AnyShortDateFormat, ::testing::Values(L"M/d/yyyy", L"yyyy-MM-dd", L"dd.MM.yyyy"),
                         [](const auto& test) { return std::to_string(test.index); });

struct FailingStep {
    const char* name;
    std::function<void(Form1Test&)> breakTables;
    std::vector<std::wstring> texts;
    std::wstring message;  // ")" sorts below ".", so no full stop follows it
    friend void PrintTo(const FailingStep& step, std::ostream* out) { *out << step.name; }
};

class StartUpFailure : public Form1Test, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(StartUpFailure, OneBoxThenTheTextsTheFailedStepLeft)
{
    WriteStandardTables();
    GetParam().breakTables(*this);
    Start();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, app_->Title());
    EXPECT_EQ(boxes_[0].text, GetParam().message);
    EXPECT_EQ(Texts(), GetParam().texts);
    EXPECT_TRUE(Form1->Visible());
}

const std::vector<std::wstring> kToday = {L"20", L"Бештин айы", L"Декабрь", L"Жекшемби", L"Воскресение"};
std::vector<std::wstring> TodayAnd(std::vector<std::wstring> rest)
{
    std::vector<std::wstring> texts = kToday;
    texts.insert(texts.end(), rest.begin(), rest.end());
    return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartUpFailure,
    ::testing::Values(FailingStep{"RegionsMissing", [](Form1Test&) { fs::remove("reagion.tbl"); }, kDesignTexts,
                                  L"The specified file was not found."},
                      FailingStep{"ScheduleMissing", [](Form1Test&) { fs::remove("new2010.tbl"); },
                                  TodayAnd({L"Label6", L"Label7", L"Label8"}), L"The specified file was not found."},
                      FailingStep{"DiffMissing", [](Form1Test&) { fs::remove("diff.tbl"); },
                                  TodayAnd({L"Label6", L"Label7", L"Label8"}), L"The specified file was not found."},
                      FailingStep{"OffsetNotANumber",
                                  [](Form1Test&) { std::ofstream("diff.tbl", std::ios::binary) << "15 \r\nTalas\r\n"; },
                                  TodayAnd({L"Label6", L"Label7", L"Talas"}), L"''15 '' is not a valid integer value."},
                      FailingStep{"EveningTimeWithoutColon",
                                  [](Form1Test&) {
                                      std::ofstream out("new2010.tbl", std::ios::binary);
                                      out << win::WideToAnsi(Line(At(2026, 12, 20), L"6:05", L" 1702")) << "\r\n";
                                  },
                                  TodayAnd({L"6:05", L"Label7", L"Бишкек"}), L"List index out of bounds (1)"},
                      // In a marked table a malformed byte reads as U+FFFD, which no number holds.
                      FailingStep{
                          "MarkedOffsetWithAMalformedByte",
                          [](Form1Test&) {
                              std::ofstream("diff.tbl", std::ios::binary) << kMark + "1\xFF\r\n" + kOsh + "\r\n";
                          },
                          TodayAnd({L"Label6", L"Label7", L"Ош"}), L"''1\uFFFD'' is not a valid integer value."},
                      FailingStep{"MarkedTimeWithAMalformedByte",
                                  [](Form1Test&) {
                                      std::ofstream out("new2010.tbl", std::ios::binary);
                                      out << kMark << win::WideToUtf8(Line(At(2026, 12, 20), L"6:05", L"17:"))
                                          << "\xFF"
                                             "2\r\n";
                                  },
                                  TodayAnd({L"6:05", L"Label7", L"Бишкек"}),
                                  L"''\uFFFD"
                                  L"2'' is not a valid integer value."}),
    [](const auto& test) { return std::string(test.param.name); });

// The renewal does not depend on how the regional settings write the time of day:
// under a 12-hour clock with a leading zero, which writes midnight as "12:00:00",
// it still comes on the first tick of the new date.
TEST_F(Form1Test, MidnightRenewalFiresOnceWhenTheClockCrossesMidnight)
{
    testing_support::RegionalFormat format(LOCALE_STIMEFORMAT, L"hh:mm:ss");
    ASSERT_TRUE(format.Set());
    SYSTEMTIME midnight{};
    midnight.wYear = 2026;
    midnight.wMonth = 12;
    midnight.wDay = 20;
    wchar_t rendered[80] = {};
    ASSERT_GT(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &midnight, nullptr, rendered, 80), 0);
    ASSERT_STREQ(rendered, L"12:00:00");  // the format has reached the system's rendering

    now_ = At(2026, 12, 19, 23, 59, 58);
    WriteStandardTables();
    Start();
    ASSERT_EQ(Form1->Label1.Caption(), L"19");

    // An ordinary tick reads no table: with the schedule moved away it still reports nothing.
    fs::rename("new2010.tbl", "new2010.keep");
    now_.second = 59;
    EXPECT_EQ(Tick(), std::nullopt);
    EXPECT_TRUE(boxes_.empty());
    fs::rename("new2010.keep", "new2010.tbl");

    now_ = At(2026, 12, 20, 0, 0, 3);  // a late tick, three seconds after midnight
    EXPECT_EQ(Tick(), std::nullopt);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"20", L"Бештин айы", L"Декабрь", L"Жекшемби", L"Воскресение",
                                                  L"6:05", L"17:02", L"Бишкек"}));

    // Once per date: later ticks of the same day do not refresh again.
    fs::remove("new2010.tbl");
    now_.second = 4;
    EXPECT_EQ(Tick(), std::nullopt);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Form1Test, FailingRenewalShowsOneBoxNotOnePerTick)
{
    now_ = At(2026, 12, 19, 23, 59, 59);
    WriteStandardTables();
    Start();
    fs::remove("diff.tbl");
    now_ = At(2026, 12, 20, 0, 0, 0);
    for (int tick = 0; tick < 5; ++tick) {
        EXPECT_EQ(Tick(), std::nullopt);
        ++now_.second;
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, L"The specified file was not found.");
    EXPECT_EQ(Form1->Label1.Caption(), L"20");
}

TEST_F(Form1Test, RenewalOnADateTheScheduleDoesNotListEndsTheProgram)
{
    now_ = At(2026, 12, 21, 23, 59, 59);
    WriteStandardTables();
    Start();
    ASSERT_TRUE(Form1->TrayIcon1.Visible());
    ASSERT_FALSE(IconRemovedFromTheShell());
    now_ = At(2026, 12, 22, 0, 0, 1);
    EXPECT_EQ(Tick(), 0);
    EXPECT_FALSE(Form1->TrayIcon1.Visible());
    EXPECT_TRUE(IconRemovedFromTheShell());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(Form1Test, RegionEntriesFollowTheFileUnchanged)
{
    WriteStandardTables();
    WriteTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"-", L"+5", L" Ош & Co", L"   -30", L"Last"});
    Start();
    ASSERT_EQ(Form1->N2.Count(), 4);
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"Бишкек", L"0"}, {L"-", L"+5"}, {L" Ош & Co", L"   -30"}, {L"Last", L""}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Form1->N2.Item(i).Caption(), expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(Form1->N2.Item(i).Hint(), expected[static_cast<size_t>(i)].second);
    }
}

TEST_F(Form1Test, ChoosingARegionRewritesDiffAndRenewsTimesAndName)
{
    WriteStandardTables();
    Start();
    Form1->N2.Item(1).Click();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(ReadBytes("diff.tbl"), "-14\r\n" + win::WideToAnsi(L"Ош") + "\r\n");
    EXPECT_EQ(Form1->Label6.Caption(), L"5:51");
    EXPECT_EQ(Form1->Label7.Caption(), L"16:48");
    EXPECT_EQ(Form1->Label8.Caption(), L"Ош");

    Form1->N2.Item(2).Click();
    EXPECT_EQ(ReadBytes("diff.tbl"), "12\r\nTalas\r\n");
    EXPECT_EQ(Form1->Label6.Caption(), L"6:17");
}

// The region entries' texts as the menu that the icon pops up holds them, read from
// its window while it is open, which then closes.
std::vector<std::wstring> regionMenuTexts;
void CALLBACK ReadAndCloseTheMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    HWND window = FindWindowW(L"#32768", nullptr);
    const auto menu = window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
    HMENU regions = menu ? GetSubMenu(menu, 0) : nullptr;
    for (int i = 0; regions && i < GetMenuItemCount(regions); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(regions, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        regionMenuTexts.emplace_back(text);
    }
    EndMenu();
}

std::vector<std::wstring> RegionMenuTexts()
{
    regionMenuTexts.clear();
    SendMessageW(Form1->TrayIcon1.CallbackWindow(), win::TrayIconCallback, 1, WM_RBUTTONUP);
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, ReadAndCloseTheMenu);
    win::TApplication::Instance().ProcessMessages();
    return regionMenuTexts;
}

// Tables as the setup writes them, in UTF-8 after the mark: their names show right on
// any ANSI code page, Kyrgyz letters beyond it included, and a region choice writes
// diff.tbl back in UTF-8 after the mark.
TEST_F(Form1Test, MarkedTablesShowTheirNamesAndAChoiceWritesDiffBackMarked)
{
    WriteMarkedTable("new2010.tbl", {L"Расписание", Line(At(2026, 12, 20), L"6:05", L"17:02")});
    WriteMarkedTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Өзгөн", L"-20", L"Ош", L"-14"});
    WriteMarkedTable("diff.tbl", {L"-20", L"Өзгөн"});
    Start();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(Texts(), TodayAnd({L"5:45", L"16:42", L"Өзгөн"}));
    ASSERT_EQ(Form1->N2.Count(), 3);
    EXPECT_EQ(Form1->N2.Item(0).Caption(), L"Бишкек");
    EXPECT_EQ(Form1->N2.Item(1).Caption(), L"Өзгөн");
    EXPECT_EQ(Form1->N2.Item(1).Hint(), L"-20");
    EXPECT_EQ(RegionMenuTexts(), (std::vector<std::wstring>{L"Бишкек", L"Өзгөн", L"Ош"}));

    Form1->N2.Item(2).Click();
    EXPECT_EQ(ReadBytes("diff.tbl"), kMark + "-14\r\n" + kOsh + "\r\n");
    EXPECT_EQ(Form1->Label8.Caption(), L"Ош");
    Form1->N2.Item(1).Click();
    EXPECT_EQ(ReadBytes("diff.tbl"), kMark + "-20\r\n" + kOzgon + "\r\n");
    EXPECT_EQ(Texts(), TodayAnd({L"5:45", L"16:42", L"Өзгөн"}));
    EXPECT_TRUE(boxes_.empty());
    EXPECT_FALSE(fs::exists(widget::kDiffTempFile));
}

// diff.tbl goes back in the encoding it was read in, and one not read yet in the
// encoding of the region list that its name comes from. A name that the ANSI code page
// cannot hold goes in UTF-8 after the mark: the code page's default character would
// write another name.
TEST_F(Form1Test, ARegionChoiceWritesDiffAsItWasRead)
{
    const std::string bishkekAnsi = "0\r\n" + win::WideToAnsi(L"Бишкек") + "\r\n";
    const std::string bishkekUtf8 = kMark + "0\r\n" + win::WideToUtf8(L"Бишкек") + "\r\n";
    struct Case {
        const char* name;
        bool regionsMarked;
        std::optional<bool> diffMarked;  // none: no diff.tbl
        int entry;                       // 0 Бишкек, 1 Өзгөн
        std::string bytes;
    };
    const Case cases[] = {
        {"all in ANSI", false, false, 0, bishkekAnsi},
        {"a marked diff.tbl beside unmarked regions", false, true, 0, bishkekUtf8},
        {"an unmarked diff.tbl beside marked regions", true, false, 0, bishkekAnsi},
        {"an unmarked diff.tbl and a name beyond the code page", true, false, 1, kMark + "-20\r\n" + kOzgon + "\r\n"},
        {"no diff.tbl beside marked regions", true, std::nullopt, 0, bishkekUtf8},
        {"no diff.tbl beside unmarked regions", false, std::nullopt, 0, bishkekAnsi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStandardTables();
        if (c.regionsMarked)
            WriteMarkedTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Өзгөн", L"-20"});
        else
            WriteTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Ош", L"-14"});
        fs::remove("diff.tbl");
        if (c.diffMarked) (*c.diffMarked ? WriteMarkedTable : WriteTable)("diff.tbl", {L"-14", L"Ош"});
        Start();
        Form1->N2.Item(c.entry).Click();
        EXPECT_EQ(ReadBytes("diff.tbl"), c.bytes);
        EXPECT_EQ(Form1->Label8.Caption(), Form1->N2.Item(c.entry).Caption());
        Stop();
        boxes_.clear();
    }
}

// Every step of a region choice fails once, with a full disk and with a file that
// another program holds: the rewrite of diff.tbl (opens, writes, closes, the final
// replace) and the refresh that follows it (opens, reads, closes). A failed rewrite
// changes nothing; either failure is reported once, leaves no temporary file, and the
// same choice made again works as if nothing had happened.
TEST_F(Form1Test, AFailedRegionChoiceChangesNothingAndTheNextOneWorks)
{
    WriteStandardTables();
    Start();
    ASSERT_TRUE(boxes_.empty());

    testing_support::FaultyFiles counting(0, 0);
    widget::WriteDiff(L"0", L"Бишкек", kAnsi, counting);
    const int rewriteSteps = counting.Steps();
    ASSERT_GE(rewriteSteps, 6);  // probe open and close, open, a write, close, replace

    struct Choice {
        int entry;
        std::string diff;
        std::vector<std::wstring> times;  // Label6, Label7, Label8
    };
    const Choice choices[] = {{1, "-14\r\n" + win::WideToAnsi(L"Ош") + "\r\n", {L"5:51", L"16:48", L"Ош"}},
                              {2, "12\r\nTalas\r\n", {L"6:17", L"17:14", L"Talas"}}};
    auto shown = [] {
        return std::vector<std::wstring>{Form1->Label6.Caption(), Form1->Label7.Caption(), Form1->Label8.Caption()};
    };
    size_t next = 0;
    for (const DWORD code : {DWORD{ERROR_DISK_FULL}, DWORD{ERROR_SHARING_VIOLATION}}) {
        int harmless = 0;
        // Until the step comes after the last of the choice's own.
        for (int step = 1;; ++step) {
            SCOPED_TRACE("error " + std::to_string(code) + " at step " + std::to_string(step));
            const std::string before = ReadBytes("diff.tbl");
            const std::vector<std::wstring> textsBefore = Texts();
            // The choice always differs from what diff.tbl holds.
            const Choice& choice = choices[next];
            next = 1 - next;
            boxes_.clear();

            testing_support::FaultyFiles faulty(step, code);
            widget::SetFileApi(&faulty);
            Form1->N2.Item(choice.entry).Click();
            widget::SetFileApi(nullptr);
            if (!faulty.Failed()) {
                EXPECT_GT(step, rewriteSteps + 6);  // and the refresh's three files
                EXPECT_TRUE(boxes_.empty());
                EXPECT_EQ(ReadBytes("diff.tbl"), choice.diff);
                break;
            }
            EXPECT_FALSE(fs::exists(widget::kDiffTempFile));

            if (boxes_.empty()) {
                // Only closing the handle that probed diff.tbl may fail without harm, and,
                // for a locked file, creating the temporary file or replacing diff.tbl,
                // which the rewrite in place gets around.
                ++harmless;
                EXPECT_EQ(ReadBytes("diff.tbl"), choice.diff);
                EXPECT_EQ(shown(), choice.times);
                continue;
            }
            ASSERT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(boxes_[0].text, L"I/O error " + std::to_wstring(code) + L".");
            if (step <= rewriteSteps) {
                EXPECT_EQ(ReadBytes("diff.tbl"), before);
                EXPECT_EQ(Texts(), textsBefore);
            } else {
                EXPECT_EQ(ReadBytes("diff.tbl"), choice.diff);  // written; its refresh failed
            }

            Form1->N2.Item(choice.entry).Click();
            EXPECT_EQ(boxes_.size(), 1u);
            EXPECT_EQ(ReadBytes("diff.tbl"), choice.diff);
            EXPECT_EQ(shown(), choice.times);
        }
        EXPECT_LE(harmless, code == ERROR_SHARING_VIOLATION ? 3 : 1);
    }

    // A real lock: another program holds diff.tbl open without sharing.
    boxes_.clear();
    const std::string before = ReadBytes("diff.tbl");
    const std::vector<std::wstring> textsBefore = Texts();
    win::UniqueFile held(CreateFileW(widget::kDiffFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    Form1->N2.Item(choices[next].entry).Click();
    held.reset();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, L"I/O error 32.");
    EXPECT_EQ(ReadBytes("diff.tbl"), before);
    EXPECT_FALSE(fs::exists(widget::kDiffTempFile));
    EXPECT_EQ(Texts(), textsBefore);
}

// A region whose offset does not convert is refused before diff.tbl is written: written,
// it would break every later start. An empty line where a name belongs is passed over, so
// it shifts no later pair.
TEST_F(Form1Test, AChoiceThatCouldNotBeReadBackIsRefusedAndAnEmptyLineShiftsNoPair)
{
    WriteStandardTables();
    WriteTable("reagion.tbl", {L"Регионы", L"Ош", L"0", L"", L"Узген", L"-2", L"Ноокат", L"1", L"Нигде"});
    Start();
    ASSERT_EQ(Form1->N2.Count(), 4);
    EXPECT_EQ(Form1->N2.Item(1).Caption(), L"Узген");
    EXPECT_EQ(Form1->N2.Item(1).Hint(), L"-2");
    EXPECT_EQ(Form1->N2.Item(2).Caption(), L"Ноокат");
    EXPECT_EQ(Form1->N2.Item(2).Hint(), L"1");
    const std::string before = ReadBytes("diff.tbl");
    Form1->N2.Item(3).Click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, L"'''' is not a valid integer value.");
    EXPECT_EQ(ReadBytes("diff.tbl"), before);
    EXPECT_EQ(Form1->Label8.Caption(), L"Бишкек");
    EXPECT_EQ(Form1->Label6.Caption(), L"6:05");
    Form1->N2.Item(1).Click();
    EXPECT_EQ(ReadBytes("diff.tbl"), "-2\r\n" + win::WideToAnsi(L"Узген") + "\r\n");
    EXPECT_EQ(Form1->Label6.Caption(), L"6:03");
}

// Tables saved by Notepad: UTF-8 without the mark reads as UTF-8 and a choice writes it back in
// UTF-8; "Unicode" (UTF-16 with its mark) is refused with a message that names the file.
TEST_F(Form1Test, ADiffSavedByNotepadReadsOrIsRefusedByName)
{
    WriteStandardTables();
    {
        std::ofstream out("diff.tbl", std::ios::binary);
        out << "-2\r\n" << kOzgon << "\r\n";
    }
    Start();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(Form1->Label8.Caption(), L"Өзгөн");
    Form1->N2.Item(1).Click();  // Ош
    EXPECT_EQ(ReadBytes("diff.tbl"), kMark + "-14\r\n" + kOsh + "\r\n");

    {
        std::ofstream out("diff.tbl", std::ios::binary);
        out << std::string("\xFF\xFE-\0"
                           "2\0\r\0\n\0",
                           10);
    }
    EXPECT_EQ(Refresh(), std::nullopt);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, L"diff.tbl is saved as Unicode (UTF-16), which the widget does not read: open it in "
                              L"Notepad and save it again with the encoding UTF-8.");
}

TEST_F(Form1Test, DragsWithTheLeftOrTheRightButtonAloneByTheMouseTravel)
{
    WriteStandardTables();
    Start();
    using win::Shift;
    struct Case {
        Shift shift;
        bool moves;
    };
    for (const Case& c :
         {Case{Shift::Left, true}, Case{Shift::Right, true}, Case{Shift::Left | Shift::Shift, false},
          Case{Shift::Right | Shift::Ctrl, false}, Case{Shift::Left | Shift::Alt, false},
          Case{Shift::Left | Shift::Right, false}, Case{Shift::Middle, false}, Case{Shift::None, false}}) {
        const RECT before = Form1->BoundsRect();
        Form1->Image1MouseDown(win::MouseButton::Left, c.shift, 40, 50);
        Form1->Image1MouseMove(c.shift, 47, 38);
        const RECT after = Form1->BoundsRect();
        EXPECT_EQ(after.left - before.left, c.moves ? 7 : 0) << static_cast<int>(c.shift);
        EXPECT_EQ(after.top - before.top, c.moves ? -12 : 0) << static_cast<int>(c.shift);
        EXPECT_EQ(after.right - after.left, Form1->Scale(300));
    }
}

TEST_F(Form1Test, IsAToolWindowOwnedByTheHiddenApplicationWindow)
{
    WriteStandardTables();
    Start();
    HWND window = Form1->Handle();
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(GetWindowLongW(app_->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindow(window, GW_OWNER), app_->Handle());
    EXPECT_FALSE(IsWindowVisible(app_->Handle()));
    EXPECT_FALSE(GetWindowLongW(window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
    // Each label is a window whose text a screen reader can read.
    EXPECT_EQ(GetWindowTextLengthW(Form1->Label5.ControlHwnd()), 11);
}

class TrayIconTooltip : public Form1Test, public ::testing::WithParamInterface<size_t> {};

// The tooltip is the application title, cut to the 127 characters that the shell's
// tooltip holds; the exit command takes the icon from the shell.
TEST_P(TrayIconTooltip, IsTheApplicationTitleCutTo127Characters)
{
    WriteStandardTables();
    const size_t length = GetParam();
    if (length) {
        std::wstring title;
        for (size_t i = 0; i < length; ++i) title += static_cast<wchar_t>(i % 2 ? L'а' + i % 32 : L'A' + i % 26);
        title_ = title;
    }
    Start();
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_[0].message, DWORD{NIM_ADD});
    EXPECT_TRUE(calls_[0].flags & NIF_TIP);
    EXPECT_EQ(calls_[0].tip, app_->Title().substr(0, 127));
    EXPECT_EQ(calls_[0].tip.size(), std::min<size_t>(app_->Title().size(), 127));

    Form1->N1Click();
    EXPECT_EQ(calls_.back().message, DWORD{NIM_DELETE});
    EXPECT_FALSE(Form1->TrayIcon1.Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_FALSE(app_->HandleMessage());  // the program is told to end
}

// The default title of this test program, one just short of the tooltip, one that
// fills it and one beyond it.
INSTANTIATE_TEST_SUITE_P(Titles, TrayIconTooltip, ::testing::Values(size_t{0}, 126, 127, 200),
                         [](const auto& test) { return "Length" + std::to_string(test.param); });

TEST_F(Form1Test, AboutBoxRunsModallyUntilClosedAndRefusesWhileVisible)
{
    WriteStandardTables();
    Start();
    widget::TAboutBox& box = *widget::AboutBox;
    HWND okButton = GetDlgItem(box.Handle(), IDOK);
    ASSERT_NE(okButton, nullptr);
    // OK sets the result 1, then its handler closes the box, which makes it 2.
    PostMessageW(box.Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(okButton));
    EXPECT_EQ(box.ShowModal(), win::mrCancel);
    EXPECT_FALSE(box.Visible());
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));

    // The close button ends the run the same way.
    PostMessageW(box.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(box.ShowModal(), win::mrCancel);
    EXPECT_FALSE(box.Visible());

    box.Show();
    try {
        box.ShowModal();
        ADD_FAILURE() << "a visible box ran modally";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), L"Cannot make a visible window modal");
    }
    box.Hide();
}

// The tray menu works while the start-up error box is open, before the About box
// exists: its command is refused with a message of its own, and once start-up has
// ended the box shows as usual.
TEST_F(Form1Test, AboutChosenWhileTheStartUpErrorBoxIsOpenIsRefused)
{
    WriteStandardTables();
    fs::remove("new2010.tbl");
    duringFirstBox_ = [] {
        ASSERT_EQ(widget::AboutBox, nullptr);
        Form1->CD1.Click();
    };
    Start();
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, L"The specified file was not found.");
    EXPECT_EQ(boxes_[1].caption, app_->Title());
    EXPECT_EQ(boxes_[1].text, L"Cannot show the About box before start-up has finished.");
    EXPECT_TRUE(Form1->Visible());

    PostMessageW(widget::AboutBox->Handle(), WM_CLOSE, 0, 0);
    Form1->CD1.Click();
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_FALSE(widget::AboutBox->Visible());
}

// "Выход" chosen while the start-up error box is open: the widget that the start-up
// would have shown stays hidden, and the program is told to end.
TEST_F(Form1Test, ExitChosenWhileTheStartUpErrorBoxIsOpenShowsNoWindow)
{
    WriteStandardTables();
    fs::remove("new2010.tbl");
    duringFirstBox_ = [] { Form1->N1.Click(); };
    Start();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_FALSE(Form1->TrayIcon1.Visible());
    EXPECT_FALSE(Form1->Visible());
    EXPECT_FALSE(widget::AboutBox->Visible());
    EXPECT_FALSE(app_->HandleMessage());  // the program is told to end
}

// Chooses "Выход" from inside the About box's modal run.
void CALLBACK ChooseExit(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    Form1->N1.Click();
}

// "Выход" chosen while the About box is open ends its modal run, and the widget that
// the exit command has hidden does not come back while the program ends.
TEST_F(Form1Test, ExitChosenWhileTheAboutBoxIsOpenShowsNoWindowAgain)
{
    WriteStandardTables();
    Start();
    ASSERT_TRUE(Form1->Visible());
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &ChooseExit);
    Form1->CD1.Click();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_FALSE(widget::AboutBox->Visible());
    EXPECT_FALSE(Form1->TrayIcon1.Visible());
    EXPECT_FALSE(Form1->Visible());
    // Ticks that come before the end send nothing back on screen either.
    Form1->Timer1Timer();
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(app_->Terminated());
}

TEST_F(Form1Test, DoubleClickOnTheIconRestoresAMinimisedWidgetOnly)
{
    WriteStandardTables();
    Start();
    const RECT normal = Form1->BoundsRect();
    auto doubleClick = [&](UINT mouseMessage) {
        // What the shell sends to the icon's window for a double-click on the icon.
        SendMessageW(Form1->TrayIcon1.CallbackWindow(), win::TrayIconCallback, 1, mouseMessage);
        app_->ProcessMessages();
    };
    doubleClick(WM_LBUTTONDBLCLK);  // normal state: nothing changes
    const RECT after = Form1->BoundsRect();
    EXPECT_TRUE(EqualRect(&normal, &after));
    for (UINT message : {UINT{WM_LBUTTONDBLCLK}, UINT{WM_RBUTTONDBLCLK}, UINT{WM_MBUTTONDBLCLK}}) {
        ShowWindow(Form1->Handle(), SW_MINIMIZE);
        ASSERT_TRUE(Form1->Minimized());
        doubleClick(WM_LBUTTONDOWN);  // a single click does nothing
        EXPECT_TRUE(Form1->Minimized());
        doubleClick(message);
        EXPECT_FALSE(Form1->Minimized()) << message;
        EXPECT_TRUE(Form1->Visible());
    }
}

// Runs the schedule generator that the build puts beside this test program, in the
// working directory, with its standard output going to outputFile; its exit code.
DWORD RunGenerator(const std::wstring& arguments, const wchar_t* outputFile)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const fs::path program = fs::path(self).parent_path() / L"dayglass-schedule.exe";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::UniqueFile output(
        CreateFileW(outputFile, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program.wstring() + L"\" " + arguments;
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    output.reset();  // the generator holds its own
    if (!started) return GetLastError() + 1000;
    const win::UniqueKernelHandle thread(process.hThread);
    const win::UniqueKernelHandle generator(process.hProcess);
    WaitForSingleObject(generator.get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(generator.get(), &exitCode);
    return exitCode;
}

// The generator's tables for a fasting month, read by the widget on a day inside it:
// the times are that day's from the generator's own listing, for the reference place.
TEST_F(Form1Test, ShowsTheDayOfTheGeneratedFastingMonth)
{
    ASSERT_EQ(RunGenerator(L"--ramadan 2027 --format csv", L"month.csv"), 0u);
    std::string morning, evening;
    {
        std::ifstream csv("month.csv");
        for (std::string line; std::getline(csv, line);)
            if (line.rfind("2027-02-20,", 0) == 0) {
                // date,fajr,sunrise,maghrib
                const size_t fajr = line.find(',') + 1;
                const size_t sunrise = line.find(',', fajr) + 1;
                const size_t maghrib = line.find(',', sunrise) + 1;
                morning = line.substr(fajr, sunrise - 1 - fajr);
                evening = line.substr(maghrib);
                if (!evening.empty() && evening.back() == '\r') evening.pop_back();
            }
    }
    ASSERT_FALSE(morning.empty()) << "20 February 2027 is not in the generated month";

    ASSERT_EQ(RunGenerator(L"--ramadan 2027 --regions kg", L"generator.log"), 0u) << ReadBytes("generator.log");
    now_ = At(2027, 2, 20, 15, 30);
    Start();
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : win::WideToAnsi(boxes_[0].text));
    EXPECT_EQ(Form1->Label1.Caption(), L"20");
    EXPECT_EQ(Form1->Label6.Caption(), win::AnsiToWide(morning));
    EXPECT_EQ(Form1->Label7.Caption(), win::AnsiToWide(evening));
    EXPECT_EQ(Form1->Label8.Caption(), L"Бишкек");
    EXPECT_GT(Form1->N2.Count(), 10);  // the regional centres
}

TEST_F(Form1Test, AboutBoxComesWhollyInsideTheWorkArea)
{
    WriteStandardTables();
    Start();
    widget::AboutBox->Handle();  // created at its designed place
    const RECT box = widget::AboutBox->BoundsRect();
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    EXPECT_EQ(box.left, std::min<LONG>(1029, work.right - width));
    EXPECT_EQ(box.top, std::min<LONG>(619, work.bottom - height));
}

}  // namespace

namespace {

// The lines of a computed schedule's months: Hijri 1448 as the calendar has it, 8 February to 8 March 2027,
// and 1449 from 28 January 2028, each with its marked day before and day after; every day's
// morning time is its day of the month, so the times say which line shows.
rtl::LocalDateTime NextDay(rtl::LocalDateTime day)
{
    const bool leap = day.year % 4 == 0 && (day.year % 100 != 0 || day.year % 400 == 0);
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (++day.day > days[day.month - 1]) {
        day.day = 1;
        if (++day.month > 12) {
            day.month = 1;
            ++day.year;
        }
    }
    return day;
}

std::vector<std::wstring> MarkedMonths()
{
    std::vector<std::wstring> lines{L"Расписание"};
    const auto month = [&](int hijri, rtl::LocalDateTime eve, int days) {
        rtl::LocalDateTime day = eve;
        for (int i = -1; i <= days; ++i, day = NextDay(day)) {
            const std::wstring morning = L"5:" + std::wstring(day.day < 10 ? L"0" : L"") + std::to_wstring(day.day);
            std::wstring line = Line(day, morning.c_str(), L"18:00");
            if (i < 0) line += L" before " + std::to_wstring(hijri);
            if (i == days) line += L" after " + std::to_wstring(hijri);
            lines.push_back(line);
        }
    };
    month(1448, At(2027, 2, 7), 29);
    month(1449, At(2028, 1, 27), 29);
    return lines;
}

}  // namespace

// The Muftiate announced the start a day after the calendar's: two clicks in the icon's menu
// move it, the widget then shows on exactly the announced days with each day's own times,
// the choice stays across a restart, and no other month moves.
TEST_F(Form1Test, AMovedFirstOrLastDayShowsTheAnnouncedDaysWithTheirOwnTimes)
{
    WriteStandardTables();
    WriteTable("new2010.tbl", MarkedMonths());
    now_ = At(2027, 2, 8);
    Start();
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->Label6.Caption(), L"5:08");
    Form1->PopupMenu1Popup();
    ASSERT_TRUE(Form1->N4.Visible());
    ASSERT_EQ(Form1->N4.Count(), 7);
    const std::wstring first = L"Биринчи күн / Первый день: ";
    const std::wstring last = L"Акыркы күн / Последний день: ";
    EXPECT_EQ(Form1->N4.Item(0).Caption(), first + win::FormatShortDate(At(2027, 2, 7)));
    EXPECT_EQ(Form1->N4.Item(2).Caption(), first + win::FormatShortDate(At(2027, 2, 9)));
    EXPECT_EQ(Form1->N4.Item(6).Caption(), last + win::FormatShortDate(At(2027, 3, 9)));
    EXPECT_TRUE(Form1->N4.Item(1).Checked());
    EXPECT_TRUE(Form1->N4.Item(5).Checked());

    // A day later: 8 February is no fasting day; the widget waits in the notification area,
    // where the choice can be undone.
    Form1->N4.Item(2).Click();
    EXPECT_EQ(ReadBytes("days.tbl"), "1448 1 0\r\n");
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Form1->TrayIcon1.Visible());
    Form1->Timer1Timer();
    EXPECT_FALSE(Form1->Visible()) << "the tick's send-back shows no waiting widget";
    EXPECT_NE(Form1->TrayIcon1.Hint().find(win::FormatShortDate(At(2027, 2, 9))), std::wstring::npos)
        << win::WideToAnsi(Form1->TrayIcon1.Hint());
    Form1->PopupMenu1Popup();
    EXPECT_TRUE(Form1->N4.Item(2).Checked());

    // Across a restart, and into the next day at midnight.
    Stop();
    Start();
    EXPECT_FALSE(Form1->Visible());
    EXPECT_TRUE(Form1->TrayIcon1.Visible());
    now_ = At(2027, 2, 9, 0, 0, 1);
    EXPECT_EQ(Tick(), std::nullopt);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->Label6.Caption(), L"5:09");

    // The end a day later too, on the last evening: 9 March shows with its own times.
    now_ = At(2027, 3, 8);
    EXPECT_EQ(Refresh(), std::nullopt);
    Form1->N4.Item(6).Click();
    EXPECT_EQ(ReadBytes("days.tbl"), "1448 1 1\r\n");
    now_ = At(2027, 3, 9);
    EXPECT_EQ(Refresh(), std::nullopt);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->Label6.Caption(), L"5:09");
    now_ = At(2027, 3, 10);
    EXPECT_EQ(Refresh(), 0) << "the day after the moved last day is no fasting day";
}

TEST_F(Form1Test, TheEveWaitsForAnEarlierStartAndOtherMonthsKeepTheCalendar)
{
    WriteStandardTables();
    WriteTable("new2010.tbl", MarkedMonths());
    now_ = At(2027, 2, 7);
    Start();
    EXPECT_FALSE(Form1->Visible()) << "the calendar's eve is no fasting day";
    EXPECT_TRUE(Form1->TrayIcon1.Visible());
    Form1->PopupMenu1Popup();
    ASSERT_TRUE(Form1->N4.Visible());
    Form1->N4.Item(0).Click();
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->Label6.Caption(), L"5:07");
    EXPECT_EQ(ReadBytes("days.tbl"), "1448 -1 0\r\n");

    // 1449 keeps its calendar days: its eve waits, its first day shows.
    now_ = At(2028, 1, 27);
    EXPECT_EQ(Refresh(), std::nullopt);
    EXPECT_FALSE(Form1->Visible());
    now_ = At(2028, 1, 28);
    EXPECT_EQ(Refresh(), std::nullopt);
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->Label6.Caption(), L"5:28");

    // A day that no month holds still ends the widget, and so does the calendar's day after.
    now_ = At(2027, 2, 6);
    EXPECT_EQ(Refresh(), 0);
}
