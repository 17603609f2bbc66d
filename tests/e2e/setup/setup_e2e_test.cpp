// The x64 setup as a user and an administrator meet it, under Wine: installed silently,
// checked where it put things, then removed through the commands that it leaves in
// Apps & features, with and without the uninstaller's window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "setup_support.h"
#include "win/handle.h"
#include "win/text_conversion.h"
#include "windows_of.h"

namespace {

using namespace setup_e2e;
using e2e::Program;
using e2e::ReadBytes;
using e2e::WaitFor;
using e2e::WaitForWindow;
using e2e::WriteTable;

// Today's line in the installed schedule, so that the widget shows when started.
void ListToday(const fs::path& folder)
{
    WriteTable(folder / L"new2010.tbl", {e2e::ShortDate() + L" 6:11 17:02"});
}

struct Folder {
    const char* name;
    const wchar_t* relative;  // inside the test's scratch folder; none for the default
};

class SilentSetup : public Setup, public ::testing::WithParamInterface<Folder> {
protected:
    fs::path Target() const { return GetParam().relative ? scratch_ / GetParam().relative : DefaultFolder(); }
};

TEST_P(SilentSetup, InstallsEverythingThenTheQuietUninstallRemovesItWhileTheWidgetRuns)
{
    const fs::path folder = Target();
    const std::vector<fs::path> made = MissingFolders(folder);
    ASSERT_EQ(InstallSilently(GetParam().relative ? folder : fs::path{}), 0u);

    for (const wchar_t* file : {L"dayglass.exe", L"tidewipe.exe", L"dayglass-schedule.exe", L"new2010.tbl",
                                L"reagion.tbl", L"diff.tbl", L"uninstall.log"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    EXPECT_FALSE(fs::exists(folder / L"remind.tbl"));
    // A first install without a town: Bishkek's tables, in UTF-8.
    EXPECT_EQ(ReadBytes(folder / L"diff.tbl"), Utf8Table({"0", "Бишкек"}));
    EXPECT_EQ(LogLines(folder / L"uninstall.log"), ExpectedLog(folder, made));

    const std::wstring dir = folder.wstring();
    EXPECT_EQ(UninstallString(L"DisplayName"), L"Dayglass");
    EXPECT_EQ(UninstallString(L"DisplayVersion"), win::Utf8ToWide(DAYGLASS_VERSION));
    EXPECT_EQ(UninstallString(L"DisplayIcon"), dir + L"\\dayglass.exe,0");
    EXPECT_EQ(UninstallString(L"InstallLocation"), dir);
    EXPECT_EQ(UninstallString(L"UninstallString"), L"\"" + dir + L"\\tidewipe.exe\" \"" + dir + L"\\uninstall.log\"");
    EXPECT_EQ(UninstallString(L"QuietUninstallString"),
              L"\"" + dir + L"\\tidewipe.exe\" \"" + dir + L"\\uninstall.log\" /S");
    EXPECT_EQ(UninstallString(L"ModifyPath"), L"\"" + dir + L"\\dayglass-setup.exe\" /CHANGE");
    EXPECT_EQ(UninstallNumber(L"NoModify"), std::nullopt);
    EXPECT_EQ(UninstallNumber(L"NoRepair"), 1u);
    EXPECT_EQ(UninstallString(L"Place"), L"Bishkek");
    EXPECT_GT(UninstallNumber(L"EstimatedSize").value_or(0), 100u);  // kilobytes
    EXPECT_TRUE(AppsListDayglass());

    const auto startup = ReadShortcut(StartupShortcut());
    ASSERT_TRUE(startup);
    EXPECT_EQ(startup->target, dir + L"\\dayglass.exe");
    EXPECT_EQ(startup->workingDirectory, dir);
    const auto menu = ReadShortcut(StartMenuFolder() / L"Dayglass.lnk");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->target, dir + L"\\dayglass.exe");
    EXPECT_EQ(menu->workingDirectory, dir);
    const auto uninstall = ReadShortcut(StartMenuFolder() / L"Удалить Dayglass.lnk");
    ASSERT_TRUE(uninstall);
    EXPECT_EQ(uninstall->target, dir + L"\\tidewipe.exe");
    EXPECT_EQ(uninstall->arguments, L"\"" + dir + L"\\uninstall.log\"");
    const auto change = ReadShortcut(StartMenuFolder() / L"Сменить город.lnk");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->target, dir + L"\\dayglass-setup.exe");
    EXPECT_EQ(change->arguments, L"/CHANGE");

    // At logon: the Startup shortcut's program in its working directory.
    ListToday(folder);
    Program widget(startup->target, startup->workingDirectory);
    ASSERT_TRUE(WaitForWindow(widget.Id(), kFormClass, L"Form1", 30s)) << widget.Describe();

    bool windowShown = true;
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s, &windowShown), 0u);
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(widget.WaitForExit(10s), 0u) << widget.Describe();
    ExpectNothingLeft(folder);
}

INSTANTIATE_TEST_SUITE_P(Folders, SilentSetup,
                         ::testing::Values(Folder{"Default", nullptr},
                                           // Letters of Kyrgyz that code page 1251 lacks.
                                           Folder{"KyrgyzLetters", L"Айгүл өң\\Dayglass"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Setup, TheWindowedUninstallReportsSuccessWithNothingListed)
{
    const fs::path folder = scratch_ / L"Apps" / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder), 0u);
    const std::optional<std::wstring> command = UninstallString(L"UninstallString");
    ASSERT_TRUE(command);

    std::wstring line = *command;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    const win::UniqueKernelHandle process(info.hProcess), thread(info.hThread);

    const auto press = [](const wchar_t* text) {
        window_driver::Control button;
        if (!WaitFor([&] { return (button = window_driver::FindControl(kTidewipeCaption, text, L"Button")).hwnd; },
                     20s))
            return false;
        PostMessageW(button.hwnd, BM_CLICK, 0, 0);
        return true;
    };
    ASSERT_TRUE(press(L"&OK"));
    window_driver::Control done;
    ASSERT_TRUE(WaitFor(
        [&] {
            return (done = window_driver::FindControl(kTidewipeCaption, L"Quellmor successfully removed the")).hwnd;
        },
        60s));
    // The last page of success: its two lines and its button, and no list of what stayed.
    const std::vector<HWND> windows = window_driver::WindowsWithCaption(kTidewipeCaption);
    ASSERT_EQ(windows.size(), 1u);
    std::multiset<std::wstring> texts;
    for (const auto& control : window_driver::VisibleControls(windows.front()))
        if (control.className == L"Static" || control.className == L"Button" || control.className == L"Edit")
            texts.insert(control.text);
    EXPECT_EQ(texts,
              (std::multiset<std::wstring>{L"Quellmor successfully removed the", L"selected Application.", L"&Close"}));
    ASSERT_TRUE(press(L"&Close"));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 20000), WAIT_OBJECT_0);
    ExpectNothingLeft(folder);
}

TEST_F(Setup, AnUpgradeKeepsTheUsersSettingsAndNamesEachItemOnce)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder), 0u);
    // The user switched the reminder off.
    WriteTable(folder / L"remind.tbl", {L"0"});
    const std::string region = ReadBytes(folder / L"diff.tbl");
    const std::string remind = ReadBytes(folder / L"remind.tbl");
    ListToday(folder);
    Program widget(folder / L"dayglass.exe", folder);
    ASSERT_TRUE(WaitForWindow(widget.Id(), kFormClass, L"Form1", 30s)) << widget.Describe();

    ASSERT_EQ(InstallSilently(folder), 0u);
    // The running widget was closed for the upgrade, and started again after it.
    EXPECT_EQ(widget.WaitForExit(10s), 0u) << widget.Describe();
    EXPECT_EQ(ReadBytes(folder / L"diff.tbl"), region);
    EXPECT_EQ(ReadBytes(folder / L"remind.tbl"), remind);
    const std::vector<std::wstring> lines = LogLines(folder / L"uninstall.log");
    EXPECT_EQ(lines, ExpectedLog(folder, {folder}));
    EXPECT_EQ(std::set<std::wstring>(lines.begin(), lines.end()).size(), lines.size());

    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(folder);
}

// A folder that the programs cannot work in ends a silent run with 2, before anything is
// installed: NSIS itself would put the default folder in its place.
struct BadFolder {
    const char* name;
    std::wstring (*path)(const fs::path& scratch);
};

class RefusedFolder : public Setup, public ::testing::WithParamInterface<BadFolder> {};

TEST_P(RefusedFolder, EndsWith2AndInstallsNothing)
{
    const fs::path file = scratch_ / L"a file";
    WriteTable(file, {L"mine"});
    const std::wstring given = GetParam().path(scratch_);
    EXPECT_EQ(InstallSilently(given), 2u) << given;
    EXPECT_FALSE(fs::exists(DefaultFolder()));
    EXPECT_FALSE(UninstallKeyExists());
    EXPECT_FALSE(fs::exists(StartMenuFolder()));
    EXPECT_EQ(ReadBytes(file), "mine\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedFolder,
    ::testing::Values(BadFolder{"AFile", [](const fs::path& s) { return (s / L"a file").wstring(); }},
                      BadFolder{"ADrivesRoot", [](const fs::path&) { return std::wstring(L"C:\\"); }},
                      BadFolder{"NoSuchDrive", [](const fs::path&) { return std::wstring(L"Q:\\Apps\\Dayglass"); }},
                      BadFolder{"Relative", [](const fs::path&) { return std::wstring(L"Apps\\Dayglass"); }},
                      BadFolder{"ForwardSlashes",
                                [](const fs::path& s) {
                                    std::wstring path = (s / L"Apps" / L"Dayglass").wstring();
                                    std::replace(path.begin(), path.end(), L'\\', L'/');
                                    return path;
                                }},
                      BadFolder{"TooLong",
                                [](const fs::path& s) {
                                    std::wstring path = s.wstring() + L"\\";
                                    path.append(260 - path.size(), L'd');
                                    return path;
                                }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Setup, AFolderOfAnotherProgramsUninstallIsRefused)
{
    const fs::path folder = scratch_ / L"Other";
    fs::create_directories(folder);
    WriteTable(folder / L"uninstall.log", {L"CreateDir::" + folder.wstring(), L"CreateFile::C:\\other\\app.exe"});
    const std::string log = ReadBytes(folder / L"uninstall.log");
    EXPECT_EQ(InstallSilently(folder), 2u);
    EXPECT_EQ(ReadBytes(folder / L"uninstall.log"), log);
    EXPECT_FALSE(fs::exists(folder / L"dayglass.exe"));
    EXPECT_FALSE(UninstallKeyExists());
}

TEST_F(Setup, TheLogNamesTheFoldersItMadeAndNotWhatWasThere)
{
    // A folder that was there, with a remind.tbl and a days.tbl that the setup did not make.
    const fs::path existing = scratch_ / L"Existing";
    fs::create_directories(existing);
    WriteTable(existing / L"remind.tbl", {L"0"});
    WriteTable(existing / L"days.tbl", {L"1448 +1"});
    ASSERT_EQ(InstallSilently(existing), 0u);
    EXPECT_EQ(LogLines(existing / L"uninstall.log"), ExpectedLog(existing, {}, false));
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    EXPECT_TRUE(fs::exists(existing / L"remind.tbl"));
    EXPECT_TRUE(fs::exists(existing / L"days.tbl"));
    EXPECT_FALSE(fs::exists(existing / L"dayglass.exe"));

    // Two folders that the setup makes: both named, both gone with the uninstall, also
    // after an upgrade that finds them made.
    const fs::path nested = scratch_ / L"My Apps" / L"Dayglass";
    ASSERT_EQ(InstallSilently(nested), 0u);
    ASSERT_EQ(InstallSilently(nested), 0u);
    EXPECT_EQ(LogLines(nested / L"uninstall.log"), ExpectedLog(nested, {scratch_ / L"My Apps", nested}));
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    EXPECT_FALSE(fs::exists(scratch_ / L"My Apps"));
}

// What Windows deletes at the next restart, as the multi-string value holds it.
constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t kPending[] = L"PendingFileRenameOperations";

std::vector<std::wstring> PendingDeletions()
{
    std::vector<wchar_t> data(32768);
    DWORD size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, RRF_RT_REG_MULTI_SZ | RRF_NOEXPAND, nullptr,
                     data.data(), &size) != ERROR_SUCCESS)
        return {};
    std::vector<std::wstring> strings;
    for (size_t at = 0; at * sizeof(wchar_t) + sizeof(wchar_t) < size;) {
        const std::wstring text(data.data() + at);
        strings.push_back(text);
        at += text.size() + 1;
    }
    return strings;
}

void SetPendingDeletions(const std::vector<std::wstring>& strings)
{
    std::wstring data;
    for (const std::wstring& text : strings) data += text + L'\0';
    data += L'\0';
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending, REG_MULTI_SZ, data.data(),
                    static_cast<DWORD>(data.size() * sizeof(wchar_t)));
}

TEST_F(Setup, AReinstallBeforeTheRestartTakesBackTheDeletionsOfItsFolder)
{
    const fs::path folder = scratch_ / L"Dayglass";
    const std::vector<std::wstring> before = PendingDeletions();
    // An uninstall left the folder and a table to the restart; another program a file.
    const std::wstring other = L"\\??\\" + (scratch_ / L"other.tmp").wstring();
    std::vector<std::wstring> pending = before;
    for (const std::wstring& file : {L"\\??\\" + (folder / L"diff.tbl").wstring(), L"\\??\\" + folder.wstring(), other})
        pending.insert(pending.end(), {file, L""});
    SetPendingDeletions(pending);

    ASSERT_EQ(InstallSilently(folder), 0u);
    std::vector<std::wstring> after = before;
    after.insert(after.end(), {other, L""});
    EXPECT_EQ(PendingDeletions(), after);
    SetPendingDeletions(before);
    if (before.empty()) RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, kPending);
}

TEST_F(Setup, AnUpgradeIntoAnotherFolderMovesTheInstallation)
{
    const fs::path first = scratch_ / L"First";
    const fs::path second = scratch_ / L"Second";
    ASSERT_EQ(InstallSilently(first, L"/PLACE=Osh"), 0u);
    WriteTable(first / L"remind.tbl", {L"0"});
    WriteTable(first / L"days.tbl", {L"1448 -1"});
    const std::string remind = ReadBytes(first / L"remind.tbl");
    const std::string days = ReadBytes(first / L"days.tbl");
    const std::string schedule = ReadBytes(first / L"new2010.tbl");

    ASSERT_EQ(InstallSilently(second), 0u);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(ReadBytes(second / L"remind.tbl"), remind);
    EXPECT_EQ(ReadBytes(second / L"days.tbl"), days);
    EXPECT_EQ(ReadBytes(second / L"new2010.tbl"), schedule) << "the town goes along";
    EXPECT_EQ(UninstallString(L"InstallLocation"), second.wstring());
    const auto startup = ReadShortcut(StartupShortcut());
    ASSERT_TRUE(startup);
    EXPECT_EQ(startup->target, (second / L"dayglass.exe").wstring());

    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(second);
}

// The same folder, spelled otherwise: an upgrade into it keeps the installation whole, and
// never runs the old uninstall over it.
struct Spelling {
    const char* name;
    std::wstring (*spell)(const fs::path& scratch, const fs::path& folder);
};

class SameFolder : public Setup, public ::testing::WithParamInterface<Spelling> {};

TEST_P(SameFolder, AnUpgradeKeepsTheInstallationWhole)
{
    const fs::path folder = scratch_ / L"Dayglass Folder";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Osh"), 0u);
    const std::string schedule = ReadBytes(folder / L"new2010.tbl");
    const std::wstring other = GetParam().spell(scratch_, folder);
    ASSERT_FALSE(other.empty());
    ASSERT_NE(other, folder.wstring());

    ASSERT_EQ(InstallSilently(other), 0u) << other;
    for (const wchar_t* file : {L"dayglass.exe", L"tidewipe.exe", L"dayglass-schedule.exe", L"new2010.tbl",
                                L"reagion.tbl", L"diff.tbl", L"uninstall.log", L"dayglass-setup.exe"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    EXPECT_EQ(ReadBytes(folder / L"new2010.tbl"), schedule);
    EXPECT_EQ(UninstallString(L"InstallLocation"), folder.wstring());
    EXPECT_EQ(LogLines(folder / L"uninstall.log"), ExpectedLog(folder, {folder}));
    const auto startup = ReadShortcut(StartupShortcut());
    ASSERT_TRUE(startup);
    EXPECT_EQ(startup->target, (folder / L"dayglass.exe").wstring());
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, SameFolder,
    ::testing::Values(
        Spelling{"Dot", [](const fs::path& s, const fs::path&) { return s.wstring() + L"\\.\\Dayglass Folder"; }},
        Spelling{"DoubledBackslash",
                 [](const fs::path& s, const fs::path&) { return s.wstring() + L"\\\\Dayglass Folder"; }},
        Spelling{"DotDot",
                 [](const fs::path& s, const fs::path&) { return s.wstring() + L"\\Elsewhere\\..\\Dayglass Folder"; }},
        Spelling{"ShortName",
                 [](const fs::path&, const fs::path& folder) {
                     wchar_t shortName[MAX_PATH] = {};
                     GetShortPathNameW(folder.c_str(), shortName, MAX_PATH);
                     return std::wstring(shortName);
                 }}),
    [](const auto& test) { return std::string(test.param.name); });

// Windows' place for every user's programs is no installation's own: the uninstall leaves
// it, and another program's files in it, and ends with 0.
TEST_F(Setup, ASharedProgramsFolderStaysWithTheOtherProgramsFiles)
{
    const fs::path programs = DefaultFolder().parent_path();
    std::error_code ignored;
    fs::remove(programs, ignored);  // as on a fresh profile, when nothing else is there
    ASSERT_EQ(InstallSilently(), 0u);
    for (const std::wstring& line : LogLines(DefaultFolder() / L"uninstall.log"))
        EXPECT_NE(line, L"CreateDir::" + programs.wstring());

    const fs::path other = programs / L"OtherApp" / L"other.exe";
    fs::create_directories(other.parent_path());
    WriteTable(other, {L"another program"});
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(DefaultFolder());
    EXPECT_TRUE(fs::exists(other));
    fs::remove_all(other.parent_path(), ignored);
}

// A file held open without sharing, as another program may hold it.
class HeldFile {
public:
    explicit HeldFile(const fs::path& file)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    win::UniqueFile handle_;
};

TEST_F(Setup, AnUpgradeThatCannotReplaceATableEndsWith2WithTheTablesAsTheyWere)
{
    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder, L"/PLACE=Osh"), 0u);
    const std::string schedule = ReadBytes(folder / L"new2010.tbl");
    const std::string current = ReadBytes(folder / L"diff.tbl");
    {
        const HeldFile held(folder / L"reagion.tbl");
        ASSERT_TRUE(held);
        EXPECT_EQ(InstallSilently(folder, L"/PLACE=Batken"), 2u);
    }
    EXPECT_EQ(ReadBytes(folder / L"new2010.tbl"), schedule);
    EXPECT_EQ(ReadBytes(folder / L"diff.tbl"), current);
    EXPECT_EQ(UninstallString(L"Place"), L"Osh");
    // The installation is whole: its uninstall removes it.
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(folder);
}

// A run that fails leaves an installation that its uninstall removes, or none: here the
// setup's own copy cannot be written, after every other file was.
TEST_F(Setup, AFailedFirstInstallLeavesNothing)
{
    const fs::path folder = scratch_ / L"Dayglass";
    fs::create_directories(folder);
    WriteTable(folder / L"dayglass-setup.exe", {L"held"});
    {
        const HeldFile held(folder / L"dayglass-setup.exe");
        ASSERT_TRUE(held);
        EXPECT_EQ(InstallSilently(folder), 2u);
    }
    std::vector<std::wstring> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().wstring());
    EXPECT_EQ(left, std::vector<std::wstring>{L"dayglass-setup.exe"});
    EXPECT_FALSE(UninstallKeyExists());
    EXPECT_FALSE(fs::exists(StartMenuFolder()));
    EXPECT_FALSE(fs::exists(StartupShortcut()));
}

TEST_F(Setup, AFailedMoveLeavesTheOldInstallationWhole)
{
    const fs::path first = scratch_ / L"First";
    const fs::path second = scratch_ / L"Second";
    ASSERT_EQ(InstallSilently(first, L"/PLACE=Osh"), 0u);
    WriteTable(first / L"remind.tbl", {L"0"});
    fs::create_directories(second);
    WriteTable(second / L"dayglass-setup.exe", {L"held"});
    {
        const HeldFile held(second / L"dayglass-setup.exe");
        ASSERT_TRUE(held);
        EXPECT_EQ(InstallSilently(second), 2u);
    }
    EXPECT_FALSE(fs::exists(second / L"dayglass.exe"));
    EXPECT_FALSE(fs::exists(second / L"remind.tbl"));
    EXPECT_EQ(UninstallString(L"InstallLocation"), first.wstring());
    EXPECT_EQ(LogLines(first / L"uninstall.log"), ExpectedLog(first, {first}));
    const auto startup = ReadShortcut(StartupShortcut());
    ASSERT_TRUE(startup);
    EXPECT_EQ(startup->target, (first / L"dayglass.exe").wstring());
    EXPECT_EQ(RunCommand(*UninstallString(L"QuietUninstallString"), {}, 60s), 0u);
    ExpectNothingLeft(first);
}

}  // namespace
