// What the setup's end-to-end tests share: the places where the setup puts things, the
// commands that run it and read what it left, and the fixture that starts every test
// without an installation and leaves none behind.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "windows_of.h"

namespace setup_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dayglass";
inline constexpr wchar_t kFormClass[] = L"DayglassForm";
inline constexpr wchar_t kTidewipeCaption[] = L"Quellmor";
inline constexpr auto kSetupLimit = 60s;
inline constexpr char kBom[] = "\xEF\xBB\xBF";

// A file of the build's Unix tree, as Wine shows it on drive Z.
fs::path OnDriveZ(const char* unixPath);
fs::path KnownFolder(int csidl);
fs::path StartMenuFolder();
fs::path StartupShortcut();
fs::path DefaultFolder();
// The setup that scripts/release made, on drive Z.
fs::path SetupProgram();

// Runs the command line and waits for its end; its exit code, or STILL_ACTIVE when it
// did not end in time (it is then ended). With `windowShown`, notes whether any of the
// process's top-level windows was ever visible, looked for every few milliseconds.
DWORD RunCommand(std::wstring commandLine, const fs::path& folder, std::chrono::milliseconds limit,
                 bool* windowShown = nullptr);
// What a program writes to its standard output and error, once it has ended, and its
// exit code.
struct Output {
    std::string text;
    DWORD exitCode = STILL_ACTIVE;
};
Output OutputOf(std::wstring commandLine);

// Wine's own "Add/Remove Programs" lists what Apps & features would.
bool AppsListDayglass();
std::optional<std::wstring> UninstallString(const wchar_t* value);
std::optional<DWORD> UninstallNumber(const wchar_t* value);
bool UninstallKeyExists();

struct Shortcut {
    std::wstring target;
    std::wstring arguments;
    std::wstring workingDirectory;
};
// A shortcut as the shell reads it.
std::optional<Shortcut> ReadShortcut(const fs::path& file);

// The log's lines: UTF-8 after its byte order mark, each ended by CR LF.
std::vector<std::wstring> LogLines(const fs::path& log);
// The folders that an installation into the folder makes: it and its missing parents,
// outermost first.
std::vector<fs::path> MissingFolders(const fs::path& folder);
// Every item that the setup makes, in the order made: undone from the last to the first.
// The folders made come first; without the widget's settings (remind.tbl, days.tbl) when
// another program's were there.
std::vector<std::wstring> ExpectedLog(const fs::path& folder, const std::vector<fs::path>& madeFolders,
                                      bool namesSettings = true);
// A table as the setup writes it: UTF-8 after the byte order mark, each line ended by CR LF.
std::string Utf8Table(const std::vector<std::string>& lines);

// Everything that an installation puts on the PC is gone.
void ExpectNothingLeft(const fs::path& folder);

// ---- the setup's pages, as a user meets them ----------------------------------------

inline constexpr wchar_t kNext[] = L"Далее >";
inline constexpr wchar_t kOtherPlace[] = L"Другое место…";

// The visible controls of the setup's window of this class, in creation order.
std::vector<window_driver::Control> ControlsOf(HWND window, const wchar_t* className);
// The setup's window, once it shows.
HWND SetupWindow(DWORD process);
// The enabled button with this text, once there is one; null when none came.
HWND EnabledButton(HWND window, const wchar_t* text, std::chrono::milliseconds limit = 20s);
// Clicks the button with this text once it is enabled; false when it never was.
bool Press(HWND window, const wchar_t* text);
// Letters typed into the box as the keyboard types them: the pointer on it first, since
// the keyboard focus follows the pointer here, a click, then each letter.
void Type(HWND box, const std::wstring& text);
// The last page, once the files are installed: finished without starting the widget.
bool FinishWithoutTheWidget(HWND window);
std::vector<std::wstring> ListLines(HWND list);
// The list's selected line; empty when none is.
std::wstring SelectedLine(HWND list);

// The town page's controls: the search box, the list, and another place's three boxes.
struct TownPageControls {
    HWND search = nullptr;
    HWND list = nullptr;
    HWND latitude = nullptr;
    HWND longitude = nullptr;
    HWND utc = nullptr;
};
// The town page, once it shows; every handle null when it did not.
TownPageControls WaitForTownPage(HWND window);
// Every visible label of the window shows its whole text: none is cut off below or at
// its side.
void ExpectTextsFit(HWND window);
// The town page's note, below its list: what it says of the town chosen, or empty.
std::wstring TownNote(HWND window, HWND list);

class Setup : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // What a run that failed half-way left: removed so that each test starts clean.
    static void RemoveEarlierInstallation();
    // Runs the setup silently with the switches, into the folder when one is given.
    DWORD InstallSilently(const fs::path& folder = {}, const std::wstring& switches = {});

    fs::path scratch_;
};

}  // namespace setup_e2e
