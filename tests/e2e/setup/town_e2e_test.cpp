// The town: the setup computes the tables of the user's own town on the PC, with the
// dayglass-schedule.exe that it installs, silently from /PLACE= or on its town page; an
// upgrade keeps the town, Apps & features' Change makes another, and what the user
// made is never paired with tables that it does not belong to.
#include <windows.h>

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "setup_support.h"
#include "win/text_conversion.h"
#include "windows_of.h"

namespace {

using namespace setup_e2e;
using e2e::ReadBytes;
using e2e::WaitFor;

constexpr wchar_t kTableOptions[] = L"--ramadan 1448-1458 --regions near --encoding utf8";

struct Tables {
    std::string schedule;  // new2010.tbl
    std::string regions;   // reagion.tbl
    std::string current;   // diff.tbl
};

Tables TablesIn(const fs::path& folder)
{
    return {ReadBytes(folder / L"new2010.tbl"), ReadBytes(folder / L"reagion.tbl"), ReadBytes(folder / L"diff.tbl")};
}

// The installed generator run with the setup's table options for the place, into a folder.
Output MakeTables(const fs::path& installation, const std::wstring& placeOptions, const fs::path& into)
{
    return OutputOf(L"\"" + (installation / L"dayglass-schedule.exe").wstring() + L"\" " + placeOptions + L" " +
                    kTableOptions + L" --out-dir \"" + into.wstring() + L"\"");
}

// The generator's own tables for the place, made by the installed program into a
// folder of the test's.
Tables Generated(const fs::path& installation, const std::wstring& placeOptions, const fs::path& into)
{
    std::error_code ignored;
    fs::remove_all(into, ignored);
    fs::create_directories(into);
    const Output made = MakeTables(installation, placeOptions, into);
    EXPECT_EQ(made.exitCode, 0u) << made.text;
    return TablesIn(into);
}

// The three tables in the folder are byte for byte the ones given.
void ExpectTables(const fs::path& folder, const Tables& tables)
{
    const Tables now = TablesIn(folder);
    EXPECT_EQ(now.schedule, tables.schedule);
    EXPECT_EQ(now.regions, tables.regions);
    EXPECT_EQ(now.current, tables.current);
}

// A table's lines, without the byte order mark and the line ends.
std::vector<std::string> Lines(std::string_view bytes)
{
    if (bytes.starts_with(kBom)) bytes.remove_prefix(3);
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const size_t end = bytes.find("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
    }
    return lines;
}

// A whole number as the tables write it: blanks before it and a sign allowed.
int Whole(std::string_view text)
{
    while (text.starts_with(' ')) text.remove_prefix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

// "H:MM" or "HH:MM", a blank before it allowed, in minutes after midnight.
int Minutes(std::string_view time)
{
    const size_t colon = time.find(':');
    return Whole(time.substr(0, colon)) * 60 + Whole(time.substr(colon + 1));
}

struct Times {
    int morning = 0;
    int evening = 0;
};

// The schedule's days by their date: the widget's columns 1-10, 12-15 and 17-21.
std::map<std::string, Times> Days(const std::string& schedule)
{
    std::map<std::string, Times> days;
    for (const std::string& line : Lines(schedule)) {
        EXPECT_GE(line.size(), 21u) << line;
        if (line.size() < 21) continue;
        days[line.substr(0, 10)] = {Minutes(line.substr(11, 4)), Minutes(line.substr(16, 5))};
    }
    return days;
}

struct Region {
    std::string name;  // UTF-8
    int offset = 0;
};

std::vector<Region> Regions(const std::string& regionList)
{
    const std::vector<std::string> lines = Lines(regionList);
    std::vector<Region> regions;
    for (size_t i = 1; i + 1 < lines.size(); i += 2) regions.push_back({lines[i], Whole(lines[i + 1])});
    return regions;
}

// Every region of the installed menu shows its own times within a minute on every
// day of the installed schedule, its own computed by the generator for that place.
void ExpectEveryRegionWithinAMinute(const fs::path& folder, const fs::path& scratch)
{
    const Tables installed = TablesIn(folder);
    const std::map<std::string, Times> shown = Days(installed.schedule);
    const std::vector<Region> regions = Regions(installed.regions);
    ASSERT_FALSE(regions.empty());
    EXPECT_EQ(regions.front().offset, 0);
    int index = 0;
    for (const Region& region : regions) {
        const std::map<std::string, Times> own =
            Days(Generated(folder, L"--place \"" + win::Utf8ToWide(region.name) + L"\"",
                           scratch / ("region-" + std::to_string(index++)))
                     .schedule);
        ASSERT_EQ(own.size(), shown.size()) << region.name;
        for (const auto& [date, times] : shown) {
            const Times& its = own.at(date);
            EXPECT_LE(std::abs(times.morning + region.offset - its.morning), 1) << region.name << " " << date;
            EXPECT_LE(std::abs(times.evening + region.offset - its.evening), 1) << region.name << " " << date;
        }
    }
}

void ExpectNothingInstalled(const fs::path& folder)
{
    EXPECT_FALSE(fs::exists(folder)) << folder;
    EXPECT_FALSE(UninstallKeyExists());
    EXPECT_FALSE(fs::exists(StartMenuFolder()));
    EXPECT_FALSE(fs::exists(StartupShortcut()));
}

using Town = Setup;

TEST_F(Town, ANamedPlaceGetsItsOwnTablesAndNeighboursWithinAMinute)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Osh"), 0u);

    const Tables installed = TablesIn(folder);
    const Tables osh = Generated(folder, L"--place Osh", scratch_ / L"osh");
    EXPECT_EQ(installed.schedule, osh.schedule);
    EXPECT_EQ(installed.regions, osh.regions);
    EXPECT_EQ(installed.current, Utf8Table({"0", "Ош"}));
    // Every fasting month of the ten years: 29 or 30 days each.
    EXPECT_GE(Days(installed.schedule).size(), 11u * 29);
    EXPECT_EQ(UninstallString(L"Place"), L"Osh");
    ExpectEveryRegionWithinAMinute(folder, scratch_);
}

TEST_F(Town, CoordinatesGetThatPlacesTablesInItsOwnClock)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=55.7558,37.6173,3"), 0u);

    const Tables moscow = Generated(folder, L"--lat 55.7558 --lon 37.6173 --utc-offset 3", scratch_ / L"moscow");
    EXPECT_EQ(TablesIn(folder).schedule, moscow.schedule);
    EXPECT_EQ(TablesIn(folder).current, moscow.current);
    EXPECT_EQ(UninstallString(L"Place"), L"55.7558,37.6173,3");
}

// ---- the fasting months of the schedule -------------------------------------------

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

sys_days Date(int y, unsigned m, unsigned d)
{
    return sys_days(year_month_day(year(y), month(m), day(d)));
}

// A schedule's line's date, dd.MM.yyyy.
sys_days LineDate(const std::string& line)
{
    return Date(Whole(line.substr(6, 4)), static_cast<unsigned>(Whole(line.substr(3, 2))),
                static_cast<unsigned>(Whole(line.substr(0, 2))));
}

// A fasting month by its first and last day.
struct Month {
    sys_days first;
    sys_days last;
};

struct Schedule {
    std::vector<Month> months;              // the unmarked lines, runs of consecutive days
    std::map<std::string, sys_days> marks;  // "before 1448", "after 1448": their days
};

// The columns 1-21 of a line are a day and its times; a mark after them makes it the day
// before or after a month.
Schedule ScheduleOf(const std::string& table)
{
    constexpr size_t kDayColumns = 21;
    Schedule schedule;
    for (const std::string& line : Lines(table)) {
        const sys_days date = LineDate(line);
        if (line.size() > kDayColumns) {
            EXPECT_EQ(line[kDayColumns], ' ') << line;
            const auto [at, added] = schedule.marks.emplace(line.substr(kDayColumns + 1), date);
            EXPECT_TRUE(added) << "marked twice: " << line;
            continue;
        }
        if (!schedule.months.empty() && schedule.months.back().last + std::chrono::days(1) == date)
            schedule.months.back().last = date;
        else
            schedule.months.push_back({date, date});
    }
    return schedule;
}

std::string Iso(sys_days date)
{
    const year_month_day ymd(date);
    const auto twoDigits = [](unsigned number) {
        constexpr unsigned kTen = 10;
        return (number < kTen ? "0" : "") + std::to_string(number);
    };
    return std::to_string(static_cast<int>(ymd.year())) + "-" + twoDigits(static_cast<unsigned>(ymd.month())) + "-" +
           twoDigits(static_cast<unsigned>(ymd.day()));
}

// The Hijri year's month is the schedule's month number `index`, from `first` to `last`,
// with its day before and its day after marked with the year.
void ExpectMonth(const Schedule& schedule, size_t index, int hijriYear, const Month& expected)
{
    ASSERT_LT(index, schedule.months.size()) << hijriYear;
    const Month& month = schedule.months[index];
    EXPECT_EQ(Iso(month.first), Iso(expected.first)) << hijriYear;
    EXPECT_EQ(Iso(month.last), Iso(expected.last)) << hijriYear;
    const std::string year = std::to_string(hijriYear);
    ASSERT_TRUE(schedule.marks.contains("before " + year)) << hijriYear;
    ASSERT_TRUE(schedule.marks.contains("after " + year)) << hijriYear;
    EXPECT_EQ(Iso(schedule.marks.at("before " + year)), Iso(expected.first - std::chrono::days(1))) << hijriYear;
    EXPECT_EQ(Iso(schedule.marks.at("after " + year)), Iso(expected.last + std::chrono::days(1))) << hijriYear;
}

// The words of the last page that say when the widget first shows: today, when today is
// a fasting day of the schedule, else the first fasting day after today.
std::wstring FirstShowWords(const std::string& table)
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const sys_days today = Date(now.wYear, now.wMonth, now.wDay);
    for (const Month& month : ScheduleOf(table).months) {
        if (month.first <= today && today <= month.last) return L"на сегодня";
        if (month.first > today) {
            const std::string iso = Iso(month.first);  // yyyy-MM-dd
            return win::Utf8ToWide("впервые он покажется " + iso.substr(8, 2) + "." + iso.substr(5, 2) + "." +
                                   iso.substr(0, 4));
        }
    }
    return L"нет дней после сегодняшнего";
}

constexpr int kFirstHijriYear = 1448;
constexpr int kLastHijriYear = 1458;
constexpr size_t kMonths = kLastHijriYear - kFirstHijriYear + 1;

// Kyrgyzstan keeps the unified calendar: the months that Diyanet has published, 1448 to
// 1457, day by day; 1458 is computed by the calendar's rule, and only its place is known.
TEST_F(Town, ATownOfKyrgyzstanFastsByTheUnifiedCalendar)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Osh"), 0u);
    const Schedule schedule = ScheduleOf(TablesIn(folder).schedule);

    const Month published[] = {
        {Date(2027, 2, 8), Date(2027, 3, 8)},     {Date(2028, 1, 28), Date(2028, 2, 25)},
        {Date(2029, 1, 16), Date(2029, 2, 13)},   {Date(2030, 1, 5), Date(2030, 2, 3)},
        {Date(2030, 12, 26), Date(2031, 1, 23)},  {Date(2031, 12, 15), Date(2032, 1, 13)},
        {Date(2032, 12, 4), Date(2033, 1, 1)},    {Date(2033, 11, 23), Date(2033, 12, 22)},
        {Date(2034, 11, 12), Date(2034, 12, 11)}, {Date(2035, 11, 1), Date(2035, 11, 30)},
    };
    ASSERT_EQ(schedule.months.size(), kMonths);
    EXPECT_EQ(schedule.marks.size(), 2 * kMonths);
    for (size_t i = 0; i < std::size(published); ++i)
        ExpectMonth(schedule, i, kFirstHijriYear + static_cast<int>(i), published[i]);

    const Month computed = schedule.months.back();
    EXPECT_GE(Iso(computed.first), "2036-10-19");
    EXPECT_LE(Iso(computed.first), "2036-10-21");
    const auto length = (computed.last - computed.first).count() + 1;
    EXPECT_TRUE(length == 29 || length == 30) << length;
    ExpectMonth(schedule, kMonths - 1, kLastHijriYear, computed);
}

// Saudi Arabia keeps the Umm al-Qura calendar, whose months are published to 1500.
TEST_F(Town, ATownOfSaudiArabiaFastsByUmmAlQura)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Riyadh"), 0u);
    const Schedule schedule = ScheduleOf(TablesIn(folder).schedule);
    ASSERT_EQ(schedule.months.size(), kMonths);
    ExpectMonth(schedule, 0, kFirstHijriYear, {Date(2027, 2, 8), Date(2027, 3, 8)});
    ExpectMonth(schedule, kMonths - 1, kLastHijriYear, {Date(2036, 10, 20), Date(2036, 11, 18)});
}

class NoPlace : public Setup, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(NoPlace, EndsWith2AndInstallsNothing)
{
    const fs::path folder = scratch_ / L"Dayglass";
    EXPECT_EQ(InstallSilently(folder, std::wstring(L"/PLACE=") + GetParam()), 2u);
    ExpectNothingInstalled(folder);
}

INSTANTIATE_TEST_SUITE_P(Places, NoPlace,
                         ::testing::Values(L"Nowhere", L"91,74", L"42,-181", L"42.8,74.6,15", L"42.8,74.6,5:75",
                                           L"4x2,74", L"1,2,3,4", L"\"Osh --out-dir C:\\\""),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

// Switches as deployment scripts write them: in quotes whole, their values in quotes, with
// blanks around a value; what the setup does not take ends the run with 2.
struct CommandLine {
    const char* name;
    const wchar_t* switches;  // the folder follows as /D=, unless they give it
    DWORD exitCode;
    const char* region;  // diff.tbl's name line after a run that ends with 0
};

class Switches : public Setup, public ::testing::WithParamInterface<CommandLine> {};

TEST_P(Switches, AreTakenAsWrittenOrRefused)
{
    const fs::path folder = scratch_ / L"Dayglass";
    std::wstring switches = GetParam().switches;
    const bool folderGiven = switches.find(L"/D=") != std::wstring::npos;
    if (folderGiven) switches += folder.wstring() + L"\"";
    EXPECT_EQ(InstallSilently(folderGiven ? fs::path{} : folder, switches), GetParam().exitCode) << switches;
    if (GetParam().exitCode == 0)
        EXPECT_EQ(TablesIn(folder).current, Utf8Table({"0", GetParam().region}));
    else
        ExpectNothingInstalled(folder);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Switches,
    ::testing::Values(CommandLine{"QuotedWhole", L"\"/PLACE=Kara-Suu\"", 0, "Кара-Суу"},
                      CommandLine{"QuotedValue", L"/PLACE=\"Kara Balta\"", 0, "Кара-Балта"},
                      CommandLine{"QuotedName", L"/PLACE=\"Osh\"", 0, "Ош"},
                      CommandLine{"QuotedCoordinates", L"\"/PLACE=40.5, 72.8\"", 0, "40.5000, 72.8000"},
                      CommandLine{"BlanksAroundNumbers", L"'/PLACE= 42.87 , 74.59 '", 0, "42.8700, 74.5900"},
                      CommandLine{"KyrgyzName", L"/PLACE=Кайыңды", 0, "Каинды"},
                      CommandLine{"QuotedFolder", L"/PLACE=Osh \"/D=", 0, "Ош"},
                      CommandLine{"QuotedUnknown", L"\"/PLACE=Nowhere\"", 2, ""},
                      CommandLine{"UnquotedBlank", L"/PLACE=Kara Balta", 2, ""},
                      CommandLine{"EmptyPlace", L"/PLACE=", 2, ""},
                      CommandLine{"TwoPlaces", L"/PLACE=Osh /PLACE=Batken", 2, ""},
                      CommandLine{"UnknownSwitch", L"/PLACE=Osh /SILENT", 2, ""},
                      CommandLine{"UnclosedQuote", L"\"/PLACE=Osh", 2, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Town, AnUpgradeKeepsTheTownAndChangeMakesAnother)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Osh"), 0u);
    // The user's settings: the notices off, and a month's first day moved.
    const std::string remind = Utf8Table({"0"});
    const std::string movedDays = Utf8Table({"1448 first +1"});
    for (const auto& [name, bytes] : {std::pair{L"remind.tbl", remind}, std::pair{L"days.tbl", movedDays}}) {
        std::ofstream file(folder / name, std::ios::binary);
        file << bytes;
        ASSERT_TRUE(file.flush());
    }
    const Tables osh = TablesIn(folder);

    // An upgrade without a town keeps Osh.
    ASSERT_EQ(InstallSilently(folder), 0u);
    EXPECT_EQ(TablesIn(folder).schedule, osh.schedule);
    EXPECT_EQ(TablesIn(folder).current, osh.current);
    EXPECT_EQ(ReadBytes(folder / L"days.tbl"), movedDays);

    // A town that is no place changes nothing.
    EXPECT_EQ(InstallSilently(folder, L"/PLACE=Nowhere"), 2u);
    EXPECT_EQ(TablesIn(folder).schedule, osh.schedule);

    // Apps & features' Change, silently, the town in Cyrillic and small letters.
    const std::optional<std::wstring> change = UninstallString(L"ModifyPath");
    ASSERT_TRUE(change);
    EXPECT_EQ(RunCommand(*change + L" /S /PLACE=баткен", scratch_, kSetupLimit), 0u);
    const Tables batken = Generated(folder, L"--place Batken", scratch_ / L"batken");
    EXPECT_EQ(TablesIn(folder).schedule, batken.schedule);
    EXPECT_EQ(TablesIn(folder).regions, batken.regions);
    EXPECT_EQ(TablesIn(folder).current, Utf8Table({"0", "Баткен"}));
    EXPECT_EQ(ReadBytes(folder / L"remind.tbl"), remind);
    EXPECT_EQ(ReadBytes(folder / L"days.tbl"), movedDays);
    EXPECT_EQ(UninstallString(L"Place"), L"Batken");
    // Every switch in quotes, as a deployment script may write them.
    EXPECT_EQ(
        RunCommand(L"\"" + (folder / L"dayglass-setup.exe").wstring() + L"\" \"/CHANGE\" \"/S\" \"/PLACE=Kara-Suu\"",
                   scratch_, kSetupLimit),
        0u);
    EXPECT_EQ(TablesIn(folder).current, Utf8Table({"0", "Кара-Суу"}));
    EXPECT_EQ(UninstallString(L"Place"), L"Kara-Suu");

    // The uninstall removes the setup's copy, the user's settings and the town's record
    // with the rest.
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(folder);
}

TEST_F(Town, AnUpgradeTakesTheTownThatTheUsersTablesName)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder), 0u);
    const Tables osh = Generated(folder, L"--place Osh", scratch_ / L"osh");

    // The README's own tables: the command in the installation's folder, for Osh.
    Output made = MakeTables(folder, L"--place Osh", folder);
    ASSERT_EQ(made.exitCode, 0u) << made.text;
    ASSERT_EQ(TablesIn(folder).current, Utf8Table({"0", "Ош"}));
    ASSERT_EQ(InstallSilently(folder), 0u);
    EXPECT_EQ(TablesIn(folder).schedule, osh.schedule);
    EXPECT_EQ(TablesIn(folder).current, osh.current);
    EXPECT_EQ(UninstallString(L"Place"), L"Osh");

    // An earlier release's tables: Bishkek's, in code page 1251, with Osh chosen in the
    // menu by its offset.
    e2e::WriteTable(folder / L"diff.tbl", {L"9", L"Ош"});
    ASSERT_EQ(InstallSilently(folder), 0u);
    EXPECT_EQ(TablesIn(folder).schedule, osh.schedule);
    EXPECT_EQ(TablesIn(folder).current, osh.current);

    // Tables that the user made for a place of no name are kept as they are.
    made = MakeTables(folder, L"--lat 41.2 --lon 75.1", folder);
    ASSERT_EQ(made.exitCode, 0u) << made.text;
    const Tables own = TablesIn(folder);
    ASSERT_EQ(InstallSilently(folder), 0u);
    ExpectTables(folder, own);
}

// ---- the town page, as a user meets it ---------------------------------------------

TEST_F(Town, ThePageFindsATownByItsFirstLettersAndSaysWhatIsWrongWithCoordinates)
{
    const fs::path folder = scratch_ / L"Dayglass";
    e2e::Program setup(SetupProgram(), scratch_, L"/D=" + folder.wstring());
    const HWND window = SetupWindow(setup.Id());
    ASSERT_TRUE(window) << setup.Describe();
    ASSERT_TRUE(Press(window, kNext));  // the welcome page

    const TownPageControls page = WaitForTownPage(window);
    ASSERT_TRUE(page.list);
    const std::vector<std::wstring> all = ListLines(page.list);
    EXPECT_GE(all.size(), 60u);
    EXPECT_EQ(all.back(), kOtherPlace);

    // Letters that match no place leave another place alone, and its boxes say what is
    // wrong, one at a time.
    Type(page.search, L"zzz");
    ASSERT_TRUE(WaitFor([&] { return ListLines(page.list) == std::vector<std::wstring>{kOtherPlace}; }))
        << ListLines(page.list).size();
    EXPECT_TRUE(IsWindowEnabled(page.latitude));
    SetWindowTextW(page.latitude, L"95");
    SetWindowTextW(page.longitude, L"74.6");
    ASSERT_TRUE(Press(window, kNext));
    EXPECT_TRUE(WaitFor([&] {
        return TownNote(window, page.list).starts_with(L"Широта — число градусов от -90 до 90");
    })) << TownNote(window, page.list);
    EXPECT_TRUE(IsWindowVisible(page.list)) << "the page must stay";

    // Letters of a town: the list holds the places that have them, the town first.
    SetWindowTextW(page.search, L"");
    Type(page.search, L"ош");
    ASSERT_TRUE(WaitFor([&] { return SelectedLine(page.list) == L"Ош"; })) << SelectedLine(page.list);
    EXPECT_FALSE(IsWindowEnabled(page.latitude));
    EXPECT_LT(ListLines(page.list).size(), 10u);
    ASSERT_TRUE(Press(window, kNext));
    ASSERT_TRUE(Press(window, L"Установить"));  // the folder page, the folder given

    // The last page names the day when the widget first shows: a fasting day of the
    // schedule, never the marked day before a month.
    ASSERT_TRUE(EnabledButton(window, L"Запустить виджет сейчас", 60s));
    const std::wstring firstShow = FirstShowWords(TablesIn(folder).schedule);
    EXPECT_TRUE(WaitFor([&] {
        for (const auto& label : ControlsOf(window, L"Static"))
            if (label.text.find(firstShow) != std::wstring::npos) return true;
        return false;
    })) << win::WideToUtf8(firstShow);
    ASSERT_TRUE(FinishWithoutTheWidget(window));
    EXPECT_EQ(setup.WaitForExit(30s), 0u) << setup.Describe();
    EXPECT_EQ(TablesIn(folder).current, Utf8Table({"0", "Ош"}));
    EXPECT_EQ(UninstallString(L"Place"), L"Osh");
}

// Another place's three boxes are read each on its own: a decimal comma is a decimal
// point, and a box left empty is named, never filled from its neighbour.
TEST_F(Town, AnotherPlacesBoxesEachHoldOneNumber)
{
    const fs::path folder = scratch_ / L"Dayglass";
    e2e::Program setup(SetupProgram(), scratch_, L"/D=" + folder.wstring());
    const HWND window = SetupWindow(setup.Id());
    ASSERT_TRUE(window) << setup.Describe();
    ASSERT_TRUE(Press(window, kNext));
    const TownPageControls page = WaitForTownPage(window);
    ASSERT_TRUE(page.list);
    Type(page.search, L"zzz");
    ASSERT_TRUE(WaitFor([&] { return SelectedLine(page.list) == kOtherPlace; })) << SelectedLine(page.list);

    // 42 / 74,6 / nothing: the clock is missing, and the page says so and stays.
    const auto typeInto = [](HWND box, const wchar_t* text) {
        SetWindowTextW(box, L"");
        Type(box, text);
    };
    typeInto(page.latitude, L"42");
    typeInto(page.longitude, L"74,6");
    SetWindowTextW(page.utc, L"");
    ASSERT_TRUE(Press(window, kNext));
    EXPECT_TRUE(WaitFor([&] { return TownNote(window, page.list).starts_with(L"Укажите часовой пояс"); }))
        << TownNote(window, page.list);
    EXPECT_TRUE(IsWindowVisible(page.list)) << "the page must stay";
    EXPECT_FALSE(fs::exists(folder));

    // A longitude that the generator refuses is named as the longitude.
    typeInto(page.longitude, L"274,6");
    typeInto(page.utc, L"6");
    ASSERT_TRUE(Press(window, kNext));
    EXPECT_TRUE(WaitFor([&] { return TownNote(window, page.list).starts_with(L"Долгота — число градусов"); }))
        << TownNote(window, page.list);

    // 42,87 / 74,59 / 6: Bishkek's coordinates with decimal commas.
    typeInto(page.latitude, L"42,87");
    typeInto(page.longitude, L"74,59");
    ASSERT_TRUE(Press(window, kNext));
    ASSERT_TRUE(Press(window, L"Установить")) << TownNote(window, page.list);
    ASSERT_TRUE(FinishWithoutTheWidget(window));
    EXPECT_EQ(setup.WaitForExit(30s), 0u) << setup.Describe();
    EXPECT_EQ(TablesIn(folder).current, Utf8Table({"0", "42.8700, 74.5900"}));
    EXPECT_EQ(UninstallString(L"Place"), L"42.87,74.59,6");
    const Tables bishkek = Generated(folder, L"--lat 42.87 --lon 74.59 --utc-offset 6", scratch_ / L"bishkek");
    EXPECT_EQ(TablesIn(folder).schedule, bishkek.schedule);
}

TEST_F(Town, ChangeShowsTheTownPageAloneOnTheTownOfTheInstallation)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Osh"), 0u);
    const std::optional<std::wstring> change = UninstallString(L"ModifyPath");
    ASSERT_TRUE(change);
    e2e::Program setup(folder / L"dayglass-setup.exe", scratch_, L"/CHANGE");
    const HWND window = SetupWindow(setup.Id());
    ASSERT_TRUE(window) << setup.Describe();

    // No welcome: the town page first, on the installation's town.
    const TownPageControls page = WaitForTownPage(window);
    ASSERT_TRUE(page.list);
    EXPECT_EQ(SelectedLine(page.list), L"Ош");
    // Nothing to go back to.
    for (const auto& button : ControlsOf(window, L"Button"))
        EXPECT_EQ(button.text.find(L"Назад"), std::wstring::npos) << win::WideToUtf8(button.text);
    ExpectTextsFit(window);
    Type(page.search, L"батк");
    ASSERT_TRUE(WaitFor([&] { return SelectedLine(page.list) == L"Баткен"; })) << SelectedLine(page.list);
    // No folder page: the town is installed at once.
    ASSERT_TRUE(Press(window, kNext));
    ASSERT_TRUE(EnabledButton(window, L"Готово", 60s));
    ExpectTextsFit(window);
    ASSERT_TRUE(FinishWithoutTheWidget(window));
    EXPECT_EQ(setup.WaitForExit(30s), 0u) << setup.Describe();
    EXPECT_EQ(TablesIn(folder).current, Utf8Table({"0", "Баткен"}));
    EXPECT_EQ(UninstallString(L"Place"), L"Batken");
    EXPECT_EQ(UninstallString(L"ModifyPath"), change);
}

// Tables that the user made for a place of no name: the page offers to keep them, first.
TEST_F(Town, ThePageKeepsTheUsersOwnTablesUnlessAnotherTownIsChosen)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Osh"), 0u);
    const Output made = MakeTables(folder, L"--lat 41.2 --lon 75.1", folder);
    ASSERT_EQ(made.exitCode, 0u) << made.text;
    const Tables own = TablesIn(folder);

    e2e::Program setup(SetupProgram(), scratch_, L"/D=" + folder.wstring());
    const HWND window = SetupWindow(setup.Id());
    ASSERT_TRUE(window) << setup.Describe();
    ASSERT_TRUE(Press(window, kNext));
    const TownPageControls page = WaitForTownPage(window);
    ASSERT_TRUE(page.list);
    EXPECT_EQ(SelectedLine(page.list), L"Оставить мои таблицы");
    ExpectTextsFit(window);
    ASSERT_TRUE(Press(window, kNext));
    ASSERT_TRUE(Press(window, L"Установить"));
    ASSERT_TRUE(FinishWithoutTheWidget(window));
    EXPECT_EQ(setup.WaitForExit(30s), 0u) << setup.Describe();
    ExpectTables(folder, own);
}

// /PLACE= on a run with pages: the page starts on the place that the generator finds by
// that name, however it is spelled; a name of no place stays in the search box.
TEST_F(Town, ThePageStartsOnThePlaceGivenInAnySpelling)
{
    const fs::path folder = scratch_ / L"Dayglass";
    {
        e2e::Program setup(SetupProgram(), scratch_, L"/PLACE=ош /D=" + folder.wstring());
        const HWND window = SetupWindow(setup.Id());
        ASSERT_TRUE(window) << setup.Describe();
        ASSERT_TRUE(Press(window, kNext));
        const TownPageControls page = WaitForTownPage(window);
        ASSERT_TRUE(page.list);
        EXPECT_EQ(SelectedLine(page.list), L"Ош");
    }
    e2e::Program setup(SetupProgram(), scratch_, L"/PLACE=Nowhere /D=" + folder.wstring());
    const HWND window = SetupWindow(setup.Id());
    ASSERT_TRUE(window) << setup.Describe();
    ASSERT_TRUE(Press(window, kNext));
    const TownPageControls page = WaitForTownPage(window);
    ASSERT_TRUE(page.list);
    EXPECT_EQ(e2e::TextOf(page.search), L"Nowhere");
    EXPECT_TRUE(TownNote(window, page.list).starts_with(L"«Nowhere» нет в списке")) << TownNote(window, page.list);
}

}  // namespace
