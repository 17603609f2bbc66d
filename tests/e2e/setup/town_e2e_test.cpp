// The town: the setup computes the tables of the user's own town on the PC, with the
// dayglass-schedule.exe that it installs, silently from /PLACE= or on its town page; an
// upgrade keeps the town, Apps & features' Change makes another, and what the user
// made is never paired with tables that it does not belong to.
#include <windows.h>

#include <gtest/gtest.h>

#include <charconv>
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

// The generator's own tables for the place, made by the installed program into a
// folder of the test's.
Tables Generated(const fs::path& installation, const std::wstring& placeOptions, const fs::path& into)
{
    std::error_code ignored;
    fs::remove_all(into, ignored);
    fs::create_directories(into);
    const Output made = OutputOf(L"\"" + (installation / L"dayglass-schedule.exe").wstring() + L"\" " + placeOptions +
                                 L" " + kTableOptions + L" --out-dir \"" + into.wstring() + L"\"");
    EXPECT_EQ(made.exitCode, 0u) << made.text;
    return TablesIn(into);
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

TEST_F(Town, AnUpgradeKeepsTheTownAndChangeMakesAnother)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Osh"), 0u);
    const std::string remind = Utf8Table({"0"});
    {
        std::ofstream file(folder / L"remind.tbl", std::ios::binary);
        file << remind;
        ASSERT_TRUE(file.flush());
    }
    const Tables osh = TablesIn(folder);

    // An upgrade without a town keeps Osh.
    ASSERT_EQ(InstallSilently(folder), 0u);
    EXPECT_EQ(TablesIn(folder).schedule, osh.schedule);
    EXPECT_EQ(TablesIn(folder).current, osh.current);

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
    EXPECT_EQ(UninstallString(L"Place"), L"Batken");

    // The uninstall removes the setup's copy and the town's record with the rest.
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(folder);
}

TEST_F(Town, AnUpgradeTakesTheTownThatTheUsersTablesName)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder), 0u);
    const Tables osh = Generated(folder, L"--place Osh", scratch_ / L"osh");

    // The README's own tables: the command in the installation's folder, for Osh.
    Output made = OutputOf(L"\"" + (folder / L"dayglass-schedule.exe").wstring() + L"\" --place Osh " + kTableOptions +
                           L" --out-dir \"" + folder.wstring() + L"\"");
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
    made = OutputOf(L"\"" + (folder / L"dayglass-schedule.exe").wstring() + L"\" --lat 41.2 --lon 75.1 " +
                    kTableOptions + L" --out-dir \"" + folder.wstring() + L"\"");
    ASSERT_EQ(made.exitCode, 0u) << made.text;
    const Tables own = TablesIn(folder);
    ASSERT_EQ(InstallSilently(folder), 0u);
    EXPECT_EQ(TablesIn(folder).schedule, own.schedule);
    EXPECT_EQ(TablesIn(folder).regions, own.regions);
    EXPECT_EQ(TablesIn(folder).current, own.current);
}

// ---- the town page, as a user meets it ---------------------------------------------

// The visible controls of the setup's window of this class, in creation order.
std::vector<window_driver::Control> ControlsOf(HWND window, const wchar_t* className)
{
    std::vector<window_driver::Control> found;
    for (const auto& control : window_driver::VisibleControls(window))
        if (control.className == className) found.push_back(control);
    return found;
}

HWND SetupWindow(DWORD process)
{
    HWND window = nullptr;
    WaitFor(
        [&] {
            const auto windows = window_driver::TopLevelWindows(window_driver::OfProcess(process));
            window = windows.empty() ? nullptr : windows.front();
            return window != nullptr;
        },
        30s);
    return window;
}

bool Press(HWND window, const wchar_t* text)
{
    HWND button = nullptr;
    WaitFor(
        [&] {
            for (const auto& control : ControlsOf(window, L"Button"))
                if (window_driver::TextMatches(control.text, text) && IsWindowEnabled(control.hwnd))
                    button = control.hwnd;
            return button != nullptr;
        },
        20s);
    if (!button) return false;
    PostMessageW(button, BM_CLICK, 0, 0);
    return true;
}

// Letters typed into the box as the keyboard types them: the pointer on it first, since
// the keyboard focus follows the pointer here, a click, then each letter.
void Type(HWND box, const std::wstring& text)
{
    RECT place{};
    GetWindowRect(box, &place);
    e2e::MoveMouse((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    e2e::MouseButton(MOUSEEVENTF_LEFTDOWN);
    e2e::MouseButton(MOUSEEVENTF_LEFTUP);
    Sleep(200);
    for (wchar_t letter : text) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = letter;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        Sleep(50);
    }
}

// The last page, once the files are installed: finished without starting the widget.
bool FinishWithoutTheWidget(HWND window)
{
    HWND run = nullptr;
    WaitFor(
        [&] {
            for (const auto& control : ControlsOf(window, L"Button"))
                if (window_driver::TextMatches(control.text, L"Запустить виджет сейчас")) run = control.hwnd;
            return run != nullptr;
        },
        60s);
    if (!run) return false;
    SendMessageW(run, BM_SETCHECK, BST_UNCHECKED, 0);
    return Press(window, L"Готово");
}

std::vector<std::wstring> ListLines(HWND list)
{
    std::vector<std::wstring> lines;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 255)
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

std::wstring SelectedLine(HWND list)
{
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    const std::vector<std::wstring> lines = ListLines(list);
    return selected >= 0 && static_cast<size_t>(selected) < lines.size() ? lines[static_cast<size_t>(selected)] : L"";
}

TEST_F(Town, ThePageFindsATownByItsFirstLettersAndSaysWhatIsWrongWithCoordinates)
{
    const fs::path folder = scratch_ / L"Dayglass";
    e2e::Program setup(SetupProgram(), scratch_, L"/D=" + folder.wstring());
    const HWND window = SetupWindow(setup.Id());
    ASSERT_TRUE(window) << setup.Describe();
    ASSERT_TRUE(Press(window, L"Далее >"));  // the welcome page

    // The town page: a search box, the list, another place's three boxes.
    std::vector<window_driver::Control> boxes;
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        boxes = ControlsOf(window, L"Edit");
        const auto lists = ControlsOf(window, L"ListBox");
        list = lists.empty() ? nullptr : lists.front().hwnd;
        return boxes.size() == 4 && list;
    }));
    const std::vector<std::wstring> all = ListLines(list);
    EXPECT_GE(all.size(), 60u);
    EXPECT_EQ(all.back(), L"Другое место…");
    // A first install starts on the place of the PC's clock: Bishkek for UTC+6, and for a
    // clock of no listed place (UTC, as the test machines run).
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    if (zone.Bias == 0 || zone.Bias == -360) {
        EXPECT_EQ(SelectedLine(list), L"Бишкек");
    }

    // Letters that match no place leave another place alone, and its boxes say what is
    // wrong, one at a time.
    Type(boxes[0].hwnd, L"zzz");
    ASSERT_TRUE(WaitFor([&] { return ListLines(list) == std::vector<std::wstring>{L"Другое место…"}; }))
        << ListLines(list).size();
    EXPECT_TRUE(IsWindowEnabled(boxes[1].hwnd));
    SetWindowTextW(boxes[1].hwnd, L"95");
    SetWindowTextW(boxes[2].hwnd, L"74.6");
    ASSERT_TRUE(Press(window, L"Далее >"));
    EXPECT_TRUE(WaitFor([&] {
        for (const auto& label : ControlsOf(window, L"Static"))
            if (label.text.starts_with(L"Широта — число градусов от -90 до 90")) return true;
        return false;
    }));
    EXPECT_TRUE(IsWindowVisible(list)) << "the page must stay";

    // Letters of a town: the list holds the places that have them, the town first.
    SetWindowTextW(boxes[0].hwnd, L"");
    Type(boxes[0].hwnd, L"ош");
    ASSERT_TRUE(WaitFor([&] { return SelectedLine(list) == L"Ош"; })) << SelectedLine(list);
    EXPECT_FALSE(IsWindowEnabled(boxes[1].hwnd));
    EXPECT_LT(ListLines(list).size(), 10u);
    ASSERT_TRUE(Press(window, L"Далее >"));
    ASSERT_TRUE(Press(window, L"Установить"));  // the folder page, the folder given
    ASSERT_TRUE(FinishWithoutTheWidget(window));
    EXPECT_EQ(setup.WaitForExit(30s), 0u) << setup.Describe();
    EXPECT_EQ(TablesIn(folder).current, Utf8Table({"0", "Ош"}));
    EXPECT_EQ(UninstallString(L"Place"), L"Osh");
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
    HWND list = nullptr;
    std::vector<window_driver::Control> boxes;
    ASSERT_TRUE(WaitFor([&] {
        boxes = ControlsOf(window, L"Edit");
        const auto lists = ControlsOf(window, L"ListBox");
        list = lists.empty() ? nullptr : lists.front().hwnd;
        return list && boxes.size() == 4;
    }));
    EXPECT_EQ(SelectedLine(list), L"Ош");
    Type(boxes[0].hwnd, L"батк");
    ASSERT_TRUE(WaitFor([&] { return SelectedLine(list) == L"Баткен"; })) << SelectedLine(list);
    // No folder page: the town is installed at once.
    ASSERT_TRUE(Press(window, L"Далее >"));
    ASSERT_TRUE(FinishWithoutTheWidget(window));
    EXPECT_EQ(setup.WaitForExit(30s), 0u) << setup.Describe();
    EXPECT_EQ(TablesIn(folder).current, Utf8Table({"0", "Баткен"}));
    EXPECT_EQ(UninstallString(L"Place"), L"Batken");
    EXPECT_EQ(UninstallString(L"ModifyPath"), change);
}

}  // namespace
