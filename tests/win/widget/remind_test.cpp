// The time left in the tray icon's tooltip, the reminder ten minutes before each of
// the day's shown times and its menu switch, run in-process: each case writes its own
// tables into a scratch working directory, sets the clock, and records what the icon
// asks of the notification area and the error boxes instead of showing them.
#include <windows.h>

#include <gtest/gtest.h>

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
#include "remind_table.h"
#include "time_left.h"
#include "widget_test.h"
#include "win/application.h"
#include "win/date_time.h"
#include "win/text_conversion.h"
#include "win/tray_icon.h"

namespace {

namespace fs = std::filesystem;
using widget::Form1;

using testing_support::HaltCalled;
using testing_support::ReadBytes;

// One request to the notification area, as the icon made it.
struct ShellCall {
    DWORD message;
    UINT flags;
    std::wstring tip;
    std::wstring infoTitle;
    std::wstring info;
    DWORD infoFlags;
};

rtl::LocalDateTime At(int day, int hour, int minute, int second = 0)
{
    return {2026, 12, day, hour, minute, second, 0};
}

std::wstring Line(const rtl::LocalDateTime& date, const wchar_t* morning, const wchar_t* evening)
{
    return win::FormatShortDate(date) + L" " + morning + L" " + evening;
}

class RemindTest : public testing_support::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        win::SetShellNotifyIcon([this](DWORD message, NOTIFYICONDATAW& data) {
            shell_.push_back({message, data.uFlags, data.szTip, data.szInfoTitle, data.szInfo, data.dwInfoFlags});
            return TRUE;
        });
        // 6:05 and 17:02 on the 20th and the 21st in Бишкек; Ош -14, Talas +12 minutes.
        WriteTable("new2010.tbl", {L"Расписание", Line(At(19, 0, 0), L"6:04", L"17:01"),
                                   Line(At(20, 0, 0), L"6:05", L"17:02"), Line(At(21, 0, 0), L"6:05", L"17:02")});
        WriteTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Ош", L"-14", L"Talas", L"12"});
        WriteTable("diff.tbl", {L"0", L"Бишкек"});
    }

    void Start(const std::wstring& title = {})
    {
        if (!title.empty()) title_ = title;
        WidgetTest::Start();
    }

    // One tick at the moment, as the timer runs it: a failure goes to the error box.
    void TickAt(const rtl::LocalDateTime& moment)
    {
        now_ = moment;
        try {
            Form1->Timer1Timer();
        } catch (const HaltCalled&) {
            ADD_FAILURE() << "the program ended";
        } catch (...) {
            win::TApplication::ShowException(std::current_exception());
        }
    }
    // A tick every second from one moment up to another of the same day, the last included.
    void TickThrough(const rtl::LocalDateTime& from, const rtl::LocalDateTime& to)
    {
        const auto second = [](const rtl::LocalDateTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; };
        for (int s = second(from); s <= second(to); ++s) TickAt(At(from.day, s / 3600, s / 60 % 60, s % 60));
    }

    std::wstring TimeLeft() const
    {
        const std::wstring& tip = Form1->TrayIcon1.Hint();
        const size_t lineBreak = tip.find(L'\n');
        return lineBreak == std::wstring::npos ? std::wstring() : tip.substr(lineBreak + 1);
    }
    std::vector<ShellCall> Balloons() const
    {
        std::vector<ShellCall> balloons;
        for (const ShellCall& call : shell_)
            if (call.flags & NIF_INFO) balloons.push_back(call);
        return balloons;
    }
    size_t TipUpdates() const
    {
        size_t updates = 0;
        for (const ShellCall& call : shell_) updates += call.message == NIM_MODIFY && (call.flags & NIF_TIP);
        return updates;
    }

    std::vector<ShellCall> shell_;
};

TEST_F(RemindTest, TooltipCountsDownToTheNextShownTimeAndRenewsAtMidnight)
{
    now_ = At(20, 4, 0);
    Start();
    const std::wstring title = app_->Title();
    struct Moment {
        rtl::LocalDateTime at;
        const wchar_t* timeLeft;  // empty: the title alone
    };
    const Moment moments[] = {
        {At(20, 4, 0, 1), L"Ооз бекитүүгө 2 саат 5 мүн / До конца сухура 2 ч 5 мин"},
        {At(20, 6, 4, 30), L"Ооз бекитүүгө 1 мүн / До конца сухура 1 мин"},
        {At(20, 6, 5, 0), L"Ооз ачууга 10 саат 57 мүн / До ифтара 10 ч 57 мин"},
        {At(20, 14, 47, 0), L"Ооз ачууга 2 саат 15 мүн / До ифтара 2 ч 15 мин"},
        {At(20, 15, 2, 0), L"Ооз ачууга 2 саат / До ифтара 2 ч"},
        {At(20, 16, 50, 1), L"Ооз ачууга 12 мүн / До ифтара 12 мин"},
        {At(20, 17, 1, 59), L"Ооз ачууга 1 мүн / До ифтара 1 мин"},
        {At(20, 17, 2, 0), L""},
        {At(20, 23, 59, 59), L""},
        {At(21, 0, 0, 1), L"Ооз бекитүүгө 6 саат 5 мүн / До конца сухура 6 ч 5 мин"},  // the midnight renewal
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::to_string(m.at.day) + " " + std::to_string(m.at.hour) + ":" + std::to_string(m.at.minute) +
                     ":" + std::to_string(m.at.second));
        TickAt(m.at);
        EXPECT_EQ(TimeLeft(), m.timeLeft);
        EXPECT_EQ(Form1->TrayIcon1.Hint(), *m.timeLeft ? title + L"\n" + m.timeLeft : title);
        ASSERT_FALSE(shell_.empty());
        EXPECT_EQ(shell_.back().tip, Form1->TrayIcon1.Hint());  // what the shell was last told
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RemindTest, TicksReadNoFileAndTellTheShellOnlyOfChanges)
{
    Start();
    testing_support::FaultyFiles counting(0, 0);
    widget::SetFileApi(&counting);
    const size_t before = TipUpdates();
    TickThrough(At(20, 16, 50, 1), At(20, 16, 51, 0));  // 12 minutes left, then 11
    EXPECT_EQ(TipUpdates() - before, 2u);
    EXPECT_EQ(TimeLeft(), L"Ооз ачууга 11 мүн / До ифтара 11 мин");
    TickThrough(At(20, 17, 1, 59), At(20, 17, 2, 30));  // 1 minute left, then none
    EXPECT_EQ(TipUpdates() - before, 4u);
    EXPECT_EQ(TimeLeft(), L"");
    EXPECT_EQ(counting.Steps(), 0);
}

TEST_F(RemindTest, TooltipFollowsTheRegion)
{
    Start();
    TickAt(At(20, 16, 0));
    EXPECT_EQ(TimeLeft(), L"Ооз ачууга 1 саат 2 мүн / До ифтара 1 ч 2 мин");
    Form1->N2.Item(1).Click();  // Ош: 16:48
    TickAt(At(20, 16, 0, 1));
    EXPECT_EQ(TimeLeft(), L"Ооз ачууга 48 мүн / До ифтара 48 мин");
    Form1->N2.Item(2).Click();  // Talas: 17:14
    TickAt(At(20, 16, 0, 2));
    EXPECT_EQ(TimeLeft(), L"Ооз ачууга 1 саат 14 мүн / До ифтара 1 ч 14 мин");
    EXPECT_TRUE(boxes_.empty());
}

// A refresh that fails part-way leaves the labels as far as it got; the tray then says
// what the labels show: the tooltip counts down to the times on the widget, and a
// balloon names the time and the region that the widget shows.
TEST_F(RemindTest, AfterARegionChoiceWithABadOffsetTheBalloonNamesTheShownRegion)
{
    now_ = At(20, 16, 30);
    Start();
    // A diff.tbl edited by hand: the name is shown, its offset fails, the times stay.
    WriteTable("diff.tbl", {L"x", L"Нигде"});
    try {
        Form1->getProgramTime();
    } catch (...) {
        win::TApplication::ShowException(std::current_exception());
    }
    ASSERT_EQ(boxes_.size(), 1u);
    ASSERT_EQ(Form1->Label8.Caption(), L"Нигде");
    ASSERT_EQ(Form1->Label7.Caption(), L"17:02");
    TickThrough(At(20, 16, 51, 59), At(20, 16, 52, 0));
    const auto balloons = Balloons();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].info, L"Ооз ачуу — 17:02 (Нигде)\nИфтар — 17:02 (Нигде)");
}

// Every step of a region choice fails once, diff.tbl held by another program: whatever
// the morning label shows afterwards, the tooltip counts down to it.
TEST_F(RemindTest, AfterARegionChoiceThatFailsAnywhereTheTooltipCountsToTheShownTime)
{
    now_ = At(20, 4, 0);
    Start();
    int reported = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        boxes_.clear();
        testing_support::FaultyFiles faulty(step, ERROR_SHARING_VIOLATION);
        widget::SetFileApi(&faulty);
        Form1->N2.Item(1 + step % 2).Click();  // Ош and Talas in turn
        widget::SetFileApi(nullptr);
        if (!faulty.Failed()) break;
        reported += !boxes_.empty();
        TickAt(At(20, 4, 0, step));
        const auto morning = widget::ShownMinute(Form1->Label6.Caption());
        ASSERT_TRUE(morning);
        EXPECT_EQ(TimeLeft(), widget::TimeLeftLine(widget::DayTime::Morning, *morning * 60 - (4 * 3600 + step)));
    }
    EXPECT_GT(reported, 0);
}

// A midnight renewal that fails: the labels show the new date with the times they
// had, and the tray goes on with those times instead of falling silent.
TEST_F(RemindTest, AfterAFailedMidnightRenewalTheTrayFollowsTheShownTimes)
{
    now_ = At(19, 23, 59, 58);
    Start();
    fs::remove("diff.tbl");
    TickAt(At(20, 0, 0, 0));
    ASSERT_EQ(boxes_.size(), 1u);
    ASSERT_EQ(Form1->Label1.Caption(), L"20");
    ASSERT_EQ(Form1->Label6.Caption(), L"6:04");  // the 19th's: the refresh did not get to it
    TickAt(At(20, 0, 0, 1));
    EXPECT_EQ(TimeLeft(), L"Ооз бекитүүгө 6 саат 4 мүн / До конца сухура 6 ч 4 мин");
    TickThrough(At(20, 5, 53, 59), At(20, 5, 54, 0));
    const auto balloons = Balloons();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].info, L"Ооз бекитүү — 6:04 (Бишкек)\nКонец сухура — 6:04 (Бишкек)");
    EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(RemindTest, ALongTitleKeepsTheTooltipWithinTheShellsCapacity)
{
    const std::wstring title(120, L'D');
    Start(title);
    TickAt(At(20, 16, 0));
    EXPECT_EQ(Form1->TrayIcon1.Hint(), title + L"\nОоз ач");
    EXPECT_EQ(shell_.back().tip.size(), 127u);
}

TEST_F(RemindTest, EachReminderComesOnceAtItsMinuteAndAgainAfterMidnight)
{
    Start();
    TickThrough(At(20, 16, 51, 58), At(20, 16, 52, 5));
    auto balloons = Balloons();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(balloons[0].infoFlags, static_cast<DWORD>(NIIF_INFO));
    EXPECT_EQ(balloons[0].infoTitle, L"Ооз ачууга 10 мүн / До ифтара 10 мин");
    EXPECT_EQ(balloons[0].info, L"Ооз ачуу — 17:02 (Бишкек)\nИфтар — 17:02 (Бишкек)");
    const size_t callsAtTheBalloon = shell_.size();
    TickThrough(At(20, 16, 52, 6), At(20, 17, 3, 0));
    EXPECT_EQ(Balloons().size(), 1u);
    EXPECT_GT(shell_.size(), callsAtTheBalloon);  // the tooltip went on counting

    TickAt(At(20, 23, 59, 59));
    TickAt(At(21, 0, 0, 0));  // the midnight renewal arms both again
    TickThrough(At(21, 5, 54, 58), At(21, 5, 55, 2));
    balloons = Balloons();
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[1].infoTitle, L"Ооз бекитүүгө 10 мүн / До конца сухура 10 мин");
    EXPECT_EQ(balloons[1].info, L"Ооз бекитүү — 6:05 (Бишкек)\nКонец сухура — 6:05 (Бишкек)");
    TickThrough(At(21, 16, 51, 59), At(21, 16, 52, 1));
    EXPECT_EQ(Balloons().size(), 3u);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RemindTest, NoReminderForATimePassedOrNearerThanTenMinutesAtStartUp)
{
    struct Case {
        rtl::LocalDateTime start;
        size_t morning;  // balloons around 5:55 and 16:52 that day
        size_t evening;
    };
    for (const Case& c : {Case{At(20, 5, 54, 59), 1, 1}, Case{At(20, 5, 55, 1), 0, 1}, Case{At(20, 16, 52, 0), 0, 1},
                          Case{At(20, 16, 53, 0), 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.start.hour) + ":" + std::to_string(c.start.minute) + ":" +
                     std::to_string(c.start.second));
        shell_.clear();
        now_ = c.start;
        Start();
        if (c.start.hour < 6) TickThrough(c.start, At(20, 6, 5, 0));
        EXPECT_EQ(Balloons().size(), c.morning);
        TickThrough(c.start.hour < 16 ? At(20, 16, 51, 0) : c.start, At(20, 17, 2, 0));
        EXPECT_EQ(Balloons().size(), c.morning + c.evening);
        Stop();
    }
}

TEST_F(RemindTest, ARegionChoiceMovesAPendingReminderAndNeverRepeatsOrAddsOne)
{
    Start();
    TickAt(At(20, 16, 30));
    Form1->N2.Item(1).Click();  // Ош: the pending reminder moves to 16:38
    TickThrough(At(20, 16, 37, 59), At(20, 16, 38, 0));
    auto balloons = Balloons();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].info, L"Ооз ачуу — 16:48 (Ош)\nИфтар — 16:48 (Ош)");

    TickAt(At(20, 16, 40));
    Form1->N2.Item(2).Click();  // Talas, 17:14: the reminder was given
    TickThrough(At(20, 17, 3, 59), At(20, 17, 14, 0));
    EXPECT_EQ(Balloons().size(), 1u);
    Stop();

    // Too near at start-up: a region that puts the time further away arms nothing.
    shell_.clear();
    WriteTable("diff.tbl", {L"0", L"Бишкек"});
    now_ = At(20, 16, 55);
    Start();
    Form1->N2.Item(2).Click();
    TickThrough(At(20, 17, 3, 59), At(20, 17, 14, 0));
    EXPECT_TRUE(Balloons().empty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(RemindTest, TheSwitchSitsBetweenAboutAndExitAndSurvivesARestart)
{
    Start();
    win::TMenuItem& items = Form1->PopupMenu1.Items();
    ASSERT_EQ(items.Count(), 5);
    EXPECT_EQ(items.Item(0).Caption(), L"Выбрать регион");
    EXPECT_EQ(&items.Item(1), &Form1->N4);
    EXPECT_EQ(items.Item(2).Caption(), L"О программе");
    EXPECT_EQ(&items.Item(3), &Form1->N3);
    EXPECT_EQ(Form1->N3.Caption(), L"Эскертүү / Напоминание");
    EXPECT_EQ(items.Item(4).Caption(), L"Выход");
    EXPECT_TRUE(Form1->N3.Checked());  // on without remind.tbl

    Form1->N3.Click();
    EXPECT_FALSE(Form1->N3.Checked());
    EXPECT_EQ(ReadBytes("remind.tbl"), "0\r\n");
    TickThrough(At(20, 16, 51, 59), At(20, 16, 52, 1));
    EXPECT_TRUE(Balloons().empty());
    EXPECT_EQ(TimeLeft(), L"Ооз ачууга 10 мүн / До ифтара 10 мин");  // the tooltip is not switched
    Stop();

    now_ = At(20, 12, 0);
    Start();
    EXPECT_FALSE(Form1->N3.Checked());
    TickThrough(At(20, 16, 51, 59), At(20, 16, 52, 1));
    EXPECT_TRUE(Balloons().empty());
    Form1->N3.Click();
    EXPECT_TRUE(Form1->N3.Checked());
    EXPECT_EQ(ReadBytes("remind.tbl"), "1\r\n");
    Stop();

    now_ = At(20, 12, 0);
    Start();
    EXPECT_TRUE(Form1->N3.Checked());
    TickThrough(At(20, 16, 51, 59), At(20, 16, 52, 1));
    EXPECT_EQ(Balloons().size(), 1u);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_FALSE(fs::exists(widget::kRemindTempFile));
}

TEST_F(RemindTest, OnUnlessTheFileSaysOff)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool on;
    };
    const Case cases[] = {
        {"missing", [] {}, true},
        {"off", [] { std::ofstream("remind.tbl", std::ios::binary) << "0\r\n"; }, false},
        {"off without a line end", [] { std::ofstream("remind.tbl", std::ios::binary) << "0"; }, false},
        {"on", [] { std::ofstream("remind.tbl", std::ios::binary) << "1\r\n"; }, true},
        {"empty", [] { std::ofstream("remind.tbl", std::ios::binary); }, true},
        {"other text", [] { std::ofstream("remind.tbl", std::ios::binary) << "no\r\n"; }, true},
        {"a directory", [] { fs::create_directory("remind.tbl"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("remind.tbl");
        c.prepare();
        Start();
        EXPECT_EQ(Form1->N3.Checked(), c.on);
        EXPECT_TRUE(boxes_.empty());
        Stop();
        boxes_.clear();
    }
}

// Tables in UTF-8 after the mark: the balloons name a Kyrgyz region as the widget
// shows it, on any ANSI code page (this one, 1251, has no Ө).
TEST_F(RemindTest, BalloonsNameARegionOfMarkedTables)
{
    WriteMarkedTable("reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Өзгөн", L"-20"});
    WriteMarkedTable("diff.tbl", {L"-20", L"Өзгөн"});
    now_ = At(20, 12, 0);
    Start();
    TickThrough(At(20, 16, 31, 59), At(20, 16, 32, 1));
    const auto balloons = Balloons();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].info, L"Ооз ачуу — 16:42 (Өзгөн)\nИфтар — 16:42 (Өзгөн)");
    EXPECT_EQ(TimeLeft(), L"Ооз ачууга 10 мүн / До ифтара 10 мин");
    EXPECT_TRUE(boxes_.empty());
}

// remind.tbl is read in UTF-8 after the mark, and written back in the encoding it was
// read in; a remind.tbl that could not be read is written in diff.tbl's.
TEST_F(RemindTest, TheSwitchIsWrittenAsItsTableWasRead)
{
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::optional<std::string> remind;  // none: no remind.tbl
        bool diffMarked;
        bool on;
        std::string written;
    };
    const Case cases[] = {
        {"unmarked beside a marked diff.tbl", "1\r\n", true, true, "0\r\n"},
        {"marked, off, beside an unmarked diff.tbl", mark + "0\r\n", false, false, mark + "1\r\n"},
        {"marked, on, without a line end", mark + "1", false, true, mark + "0\r\n"},
        {"none beside a marked diff.tbl", std::nullopt, true, true, mark + "0\r\n"},
        {"none beside an unmarked diff.tbl", std::nullopt, false, true, "0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove("remind.tbl");
        if (c.remind) std::ofstream("remind.tbl", std::ios::binary) << *c.remind;
        (c.diffMarked ? WriteMarkedTable : WriteTable)("diff.tbl", {L"0", L"Бишкек"});
        Start();
        EXPECT_EQ(Form1->N3.Checked(), c.on);
        Form1->N3.Click();
        EXPECT_EQ(Form1->N3.Checked(), !c.on);
        EXPECT_EQ(ReadBytes("remind.tbl"), c.written);
        Form1->N3.Click();  // back, in the same encoding
        std::string back = c.written;
        back[back.size() - 3] = c.on ? '1' : '0';
        EXPECT_EQ(ReadBytes("remind.tbl"), back);
        EXPECT_TRUE(boxes_.empty());
        Stop();
        boxes_.clear();
    }
}

// Every step of the rewrite fails once: the box shows once, and the switch, its check
// mark and remind.tbl stay as they were, with no temporary file left behind.
TEST_F(RemindTest, AFailedWriteKeepsTheSettingAndShowsOneBox)
{
    std::ofstream("remind.tbl", std::ios::binary) << "1\r\n";
    Start();
    int harmless = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const bool wasOn = Form1->N3.Checked();
        const std::string before = ReadBytes("remind.tbl");
        boxes_.clear();
        testing_support::FaultyFiles faulty(step, ERROR_DISK_FULL);
        widget::SetFileApi(&faulty);
        Form1->N3.Click();
        widget::SetFileApi(nullptr);
        EXPECT_FALSE(fs::exists(widget::kRemindTempFile));
        if (!faulty.Failed()) {
            EXPECT_GE(step, 6);  // probe open and close, open, a write, close, replace
            EXPECT_NE(Form1->N3.Checked(), wasOn);
            break;
        }
        if (boxes_.empty()) {
            // Only closing the handle that probed remind.tbl may fail without harm.
            ++harmless;
            EXPECT_NE(Form1->N3.Checked(), wasOn);
            EXPECT_EQ(ReadBytes("remind.tbl"), Form1->N3.Checked() ? "1\r\n" : "0\r\n");
            continue;
        }
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, L"I/O error 112.");
        EXPECT_EQ(Form1->N3.Checked(), wasOn);
        EXPECT_EQ(ReadBytes("remind.tbl"), before);
    }
    EXPECT_LE(harmless, 1);

    // A read-only remind.tbl refuses the rewrite as diff.tbl does.
    boxes_.clear();
    const bool wasOn = Form1->N3.Checked();
    const std::string before = ReadBytes("remind.tbl");
    SetFileAttributesW(widget::kRemindFile, FILE_ATTRIBUTE_READONLY);
    Form1->N3.Click();
    SetFileAttributesW(widget::kRemindFile, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, L"File access denied.");
    EXPECT_EQ(Form1->N3.Checked(), wasOn);
    EXPECT_EQ(ReadBytes("remind.tbl"), before);
    EXPECT_FALSE(fs::exists(widget::kRemindTempFile));

    // The same choice made again works.
    Form1->N3.Click();
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_NE(Form1->N3.Checked(), wasOn);
}

}  // namespace
