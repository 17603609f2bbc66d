// tidewipe as a person uses it, under Wine and the run's display.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "restart_operations.h"
#include "scratch_folder.h"
#include "scratch_keys.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/text_conversion.h"

namespace tidewipe_test {
namespace {

using namespace testing_support;

const std::wstring kTitle = L"Quellmor";
const std::wstring kQuestion = L"Are you sure you want to remove the selected";
const std::wstring kWorking = L"Please wait, Quellmor is now performing";
const std::wstring kDone1 = L"Quellmor successfully removed the";
const std::wstring kDone2 = L"selected Application.";
const std::string kAtRestartHeading = "These items will be removed when Windows restarts:\r\n";
constexpr const char* kKey = "Software\\TidewipeE2E";

std::wstring Wide(const std::string& ansi)
{
    return std::wstring(ansi.begin(), ansi.end());
}

bool Shows(HWND window, const std::wstring& text)
{
    for (const std::wstring& shown : VisibleTexts(window, L"Static"))
        if (shown == text) return true;
    return false;
}

// The message box of the program with the caption: its text, after which OK is pressed.
// What is to be looked at while the box is up is looked at first.
std::wstring AnswerMessageBox(Program& program, const std::wstring& caption,
                              const std::function<void(HWND box)>& whileUp = {})
{
    const HWND box = program.WaitForWindow(caption, L"#32770");
    if (!box) return L"(no box)";
    if (whileUp) whileUp(box);
    std::wstring text;
    for (const std::wstring& shown : VisibleTexts(box, L"Static"))
        if (!shown.empty()) text = shown;
    PressKey(box, VK_RETURN);
    return text;
}

// The program's first page, when its window shows it.
bool FirstPageShown(const Program& program)
{
    const HWND window = program.WaitForWindow(kTitle, TidewipeClass(L"Dialog"), 0);
    return window && Shows(window, kQuestion);
}

// The window that carries the program's taskbar button under its title: a visible
// top-level window of the program captioned "Quellmor" that the taskbar lists (an
// unowned one that is no tool window, or one with the application-window style).
HWND TaskbarButton(const Program& program)
{
    window_driver::WindowQuery query = window_driver::OfProcess(program.Id());
    query.caption = kTitle;
    for (HWND hwnd : window_driver::TopLevelWindows(query)) {
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
        if ((exStyle & WS_EX_APPWINDOW) || (!GetWindow(hwnd, GW_OWNER) && !(exStyle & WS_EX_TOOLWINDOW))) return hwnd;
    }
    return nullptr;
}

// The icon that a message box shows beside its text.
HICON BoxIcon(HWND box)
{
    for (const ChildWindow& child : VisibleChildren(box))
        if (child.className == L"Static" && (GetWindowLongPtrW(child.hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return reinterpret_cast<HICON>(SendMessageW(child.hwnd, STM_GETICON, 0, 0));
    return nullptr;
}

// Real mouse input that moves the pointer to the middle of the window (one pixel off
// to the right when asked, so that a second move is a move).
void MoveMouseOver(HWND window, bool shifted)
{
    RECT bounds;
    GetWindowRect(window, &bounds);
    const int x = (bounds.left + bounds.right) / 2 + (shifted ? 1 : 0);
    const int y = (bounds.top + bounds.bottom) / 2;
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &move, sizeof move);
}

// The text of the program's tooltip that is up; empty when none is.
std::wstring VisibleTooltipText(const Program& program)
{
    window_driver::WindowQuery query = window_driver::OfProcess(program.Id());
    query.className = TOOLTIPS_CLASSW;
    const std::vector<HWND> tips = window_driver::TopLevelWindows(query);
    return tips.empty() ? std::wstring() : window_driver::TextOf(tips.front());
}

class TidewipeTest : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        DeleteTree(HKEY_CURRENT_USER, kKey);
        DeleteTree(HKEY_LOCAL_MACHINE, kKey);
        DeleteTree(HKEY_CURRENT_USER, "Software\\TidewipeTestDll");
        ForgetRestartOperationsUnder(folder_.Path());
    }

    // The paths under the folder that Windows is to delete at its next restart, in the order asked.
    static std::vector<std::string> DeletedOnRestartUnder(const std::string& folder)
    {
        std::vector<std::string> ours;
        for (const std::string& path : DeletedAtRestart())
            if (const size_t at = path.find(folder); at != std::string::npos) ours.push_back(path.substr(at));
        return ours;
    }

    std::string WriteLog(const std::vector<std::string>& lines, const std::string& name = "uninstall.log")
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        std::string log = folder_ / name;
        WriteFile(log, text);
        return log;
    }

    ScratchFolder folder_;
};

TEST_F(TidewipeTest, AnUnusableArgumentIsReportedAndNothingIsRemoved)
{
    const std::string spaced = folder_ / "My Logs";
    CreateDirectoryA(spaced.c_str(), nullptr);
    const std::string kept = WriteLog({"CreateFile::" + (folder_ / "kept.txt")}, "My Logs\\uninstall.log");
    WriteFile(folder_ / "kept.txt", "x");
    const std::wstring arguments[] = {
        L"",
        L" \"" + Wide(folder_ / "missing.log") + L"\"",
        L" \"" + Wide(folder_.Path()) + L"\"",
        L" " + Wide(kept),  // unquoted: cut at the blank
        // Devices, not files, with or without a folder or an extension.
        L" NUL",
        L" COM1",
        L" con",
        L" \"" + Wide(folder_ / "NUL.txt") + L"\"",
        L" C:\\x\\NUL.txt",
    };
    for (const std::wstring& argument : arguments) {
        SCOPED_TRACE(std::string(argument.begin(), argument.end()));
        Program program(argument, folder_.Path());
        bool windowShown = true;
        EXPECT_EQ(AnswerMessageBox(program, L"Error", [&](HWND) { windowShown = FirstPageShown(program); }),
                  L"No or invalid Uninstall Log specified!");
        EXPECT_FALSE(windowShown) << "the window opened";
        ASSERT_TRUE(program.WaitForExit(10000));
        EXPECT_EQ(program.ExitCode(), 0u);
    }
    EXPECT_TRUE(Exists(folder_ / "kept.txt"));
}

// The program has its taskbar button, captioned with its title, while its window shows
// the first page, and while the box of a bad argument is up; the box shows the stop
// icon. (Wine answers no WM_GETICON from another process: the window's icon is
// looked at in-process, by the window tests.)
TEST_F(TidewipeTest, HasItsTaskbarButtonOnTheFirstPageAndBesideTheErrorBox)
{
    {
        Program program(L" \"" + Wide(WriteLog({"; nothing"})) + L"\"", folder_.Path());
        const HWND window = program.WaitForWindow(kTitle);
        ASSERT_TRUE(window);
        EXPECT_EQ(TaskbarButton(program), window);
        Click(VisibleChild(window, L"Button", L"&Cancel"));
        ASSERT_TRUE(program.WaitForExit(10000));
    }
    {
        Program program(L" \"" + Wide(folder_ / "missing.log") + L"\"", folder_.Path());
        HWND button = nullptr;
        HICON boxIcon = nullptr;
        AnswerMessageBox(program, L"Error", [&](HWND box) {
            button = TaskbarButton(program);
            boxIcon = BoxIcon(box);
        });
        EXPECT_TRUE(button) << "no taskbar button while the box is up";
        EXPECT_TRUE(boxIcon) << "the box shows no icon";
        ASSERT_TRUE(program.WaitForExit(10000));
        EXPECT_EQ(program.ExitCode(), 0u);
    }
}

TEST_F(TidewipeTest, CancelOnTheFirstPageRemovesNothing)
{
    const std::string file = folder_ / "a file.txt";
    WriteFile(file, "x");
    const std::string log = WriteLog({"CreateFile::" + file});
    for (bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "Alt+C" : "click");
        Program program(L" \"" + Wide(log) + L"\" ignored", folder_.Path());
        const HWND window = program.WaitForWindow(kTitle);
        ASSERT_TRUE(window);
        EXPECT_EQ(VisibleTexts(window, L"Static"),
                  (std::vector<std::wstring>{kQuestion, L"Application from your computer?"}));
        EXPECT_EQ(VisibleTexts(window, L"Button"), (std::vector<std::wstring>{L"&Cancel", L"&OK"}));
        if (byKeyboard)
            PressAltWith(window, 'C');
        else
            Click(VisibleChild(window, L"Button", L"&Cancel"));
        ASSERT_TRUE(program.WaitForExit(10000));
        EXPECT_EQ(program.ExitCode(), 0u);
    }
    EXPECT_TRUE(Exists(file));
}

TEST_F(TidewipeTest, OkRemovesTheWholeInstallation)
{
    const std::string app = folder_ / "App";
    const std::string data = app + "\\Data";
    CreateDirectoryA(app.c_str(), nullptr);
    CreateDirectoryA(data.c_str(), nullptr);
    WriteFile(app + "\\app.exe", "x");
    WriteFile(data + "\\table.tbl", "x");
    const std::string elsewhere = folder_ / "elsewhere.txt";
    WriteFile(elsewhere, "x");
    SetFileAttributesA(elsewhere.c_str(), FILE_ATTRIBUTE_READONLY);
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        SetValue(root, std::string(kKey) + "\\App", "Path", app);
        SetValue(root, std::string(kKey) + "\\App\\Sub\\Deeper", "V", "1");
    }
    SetValue(HKEY_CURRENT_USER, std::string(kKey) + "\\Run", "App", "x");
    SetValue(HKEY_CURRENT_USER, std::string(kKey) + "\\Run", "Other", "y");
    const std::string dll = ProgramFolder() + "\\tidewipe_test_dll.dll";
    ASSERT_TRUE(win::StartAndWait("regsvr32.exe /s \"" + dll + "\"", win::SystemDirectory() + "\\regsvr32.exe"));
    ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\TidewipeTestDll"));
    const std::string marker = folder_ / "exec-ran.txt";
    const std::string helper = ProgramFolder() + "\\tidewipe_test_helper.exe";

    // Installed in this order, so undone from the bottom up.
    const std::string doubled = data + "\\\\table.tbl";
    const std::string log = WriteLog({
        "; Packwend 2 installation",
        "CreateDir::" + app,
        "CreateDir::" + data,
        "CreateFile::" + app + "\\app.exe",
        "CreateFile::" + doubled,
        "CreateRegKey::HKEY_CURRENT_USER\\" + std::string(kKey),
        "CreateRegKey::HKEY_LOCAL_MACHINE\\" + std::string(kKey) + "\\App",
        "CreateRegValue::HKEY_CURRENT_USER\\" + std::string(kKey) + "\\Run\\App",
        "RegisterDLL::" + dll,
        "Exec::\"" + helper + "\" mark \"" + marker + "\" 200",
        "",
    });

    Program program(L" \"" + Wide(log) + L"\"", folder_.Path());
    const HWND window = program.WaitForWindow(kTitle);
    ASSERT_TRUE(window);
    Click(VisibleChild(window, L"Button", L"&OK"));
    ASSERT_TRUE(WaitUntil([&] { return Shows(window, kDone1); }));
    EXPECT_EQ(VisibleTexts(window, L"Static"), (std::vector<std::wstring>{kDone1, kDone2}));
    EXPECT_EQ(VisibleTexts(window, L"Button"), (std::vector<std::wstring>{L"&Close"}));

    EXPECT_FALSE(Exists(app));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\App"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\TidewipeTestDll"));
    EXPECT_TRUE(Exists(marker));
    EXPECT_TRUE(Exists(elsewhere));
    EXPECT_TRUE(Exists(log));

    Click(VisibleChild(window, L"Button", L"&Close"));
    ASSERT_TRUE(program.WaitForExit(10000));
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_TRUE(Exists(log));
}

TEST_F(TidewipeTest, ALogOfCommentsOrNothingEndsOnTheSuccessPage)
{
    const std::string comments = WriteLog({"; nothing was installed", "# really nothing"}, "comments.log");
    WriteFile(folder_ / "nul-first.log", std::string("\0CreateDir::x\r\n", 15));
    WriteFile(folder_ / "empty.log", "");
    for (const std::string& log : {comments, folder_ / "nul-first.log", folder_ / "empty.log"}) {
        SCOPED_TRACE(log);
        Program program(L" \"" + Wide(log) + L"\"", folder_.Path());
        const HWND window = program.WaitForWindow(kTitle);
        ASSERT_TRUE(window);
        Click(VisibleChild(window, L"Button", L"&OK"));
        ASSERT_TRUE(WaitUntil([&] { return Shows(window, kDone1); }));
        EXPECT_EQ(VisibleTexts(window, L"Edit"), std::vector<std::wstring>{});
        Click(VisibleChild(window, L"Button", L"&Close"));
        ASSERT_TRUE(program.WaitForExit(10000));
    }
}

TEST_F(TidewipeTest, CancelDuringTheWorkEndsAtOnceAndLeavesTheRest)
{
    const std::string first = folder_ / "first.txt";
    const std::string last = folder_ / "last.txt";
    WriteFile(first, "x");
    WriteFile(last, "x");
    // A copy of the helper of its own, whose start leaves "<its path>.ran".
    const std::string holder = folder_ / "holder.exe";
    CopyFileA((ProgramFolder() + "\\tidewipe_test_helper.exe").c_str(), holder.c_str(), FALSE);
    const std::string release = folder_ / "release";
    const std::string log = WriteLog({
        "CreateFile::" + first,
        "Exec::\"" + holder + "\" hold \"" + release + "\"",
        "CreateFile::" + last,
    });

    Program program(L" \"" + Wide(log) + L"\"", folder_.Path());
    const HWND window = program.WaitForWindow(kTitle);
    ASSERT_TRUE(window);
    Click(VisibleChild(window, L"Button", L"&OK"));
    ASSERT_TRUE(WaitUntil([&] { return Exists(holder + ".ran"); }));
    EXPECT_TRUE(Shows(window, kWorking));
    EXPECT_FALSE(Exists(last));

    // The window goes at once; the process follows as soon as Wine has torn down a GUI
    // process (about 2 s here for any program with a window), without waiting for
    // the program that the worker waits on, which holds for 30 s.
    const ULONGLONG clicked = GetTickCount64();
    Click(VisibleChild(window, L"Button", L"&Cancel"));
    const bool hidden = WaitUntil([&] { return !IsWindowVisible(window); }, 1000);
    const bool ended = program.WaitForExit(5000);
    const ULONGLONG took = GetTickCount64() - clicked;
    WriteFile(release, "");
    EXPECT_TRUE(hidden);
    ASSERT_TRUE(ended) << "still running after " << took << " ms";
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_TRUE(Exists(first));
}

TEST_F(TidewipeTest, WhatStayedIsNamedOnTheLastPage)
{
    const std::string full = folder_ / "Full";
    CreateDirectoryA(full.c_str(), nullptr);
    WriteFile(full + "\\user data.txt", "x");
    const std::string gone = folder_ / "gone.txt";
    WriteFile(gone, "x");
    const std::string log =
        WriteLog({"CreateDir::" + full, "CreateFile::" + gone, "CreateRegKey::HKEY_CURRENT_USER\\"});

    Program program(L" \"" + Wide(log) + L"\"", folder_.Path());
    const HWND window = program.WaitForWindow(kTitle);
    ASSERT_TRUE(window);
    RECT before;
    GetWindowRect(window, &before);
    Click(VisibleChild(window, L"Button", L"&OK"));
    ASSERT_TRUE(WaitUntil([&] { return VisibleChild(window, L"Button", L"&Close") != nullptr; }));
    EXPECT_FALSE(Shows(window, kDone1));
    const std::vector<std::wstring> lists = VisibleTexts(window, L"Edit");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], L"Registry key: HKEY_CURRENT_USER\\\r\nDirectory: " + Wide(full));
    EXPECT_FALSE(Exists(gone));
    EXPECT_TRUE(Exists(full + "\\user data.txt"));
    RECT after;
    GetWindowRect(window, &after);
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
    Click(VisibleChild(window, L"Button", L"&Close"));
    ASSERT_TRUE(program.WaitForExit(10000));
}

// HKEY_CURRENT_USER\Software belongs to no installation: a log that names it, in any
// letter case and with any backslashes, leaves it and everything in it where it is.
TEST_F(TidewipeTest, ALogThatNamesTheUsersSoftwareKeyLeavesItInPlace)
{
    SetValue(HKEY_CURRENT_USER, std::string(kKey) + "\\Bystander", "V", "1");
    const std::string app = folder_ / "app.exe";
    WriteFile(app, "x");
    const std::string log = WriteLog({"CreateFile::" + app, "CreateRegKey::HKEY_CURRENT_USER\\Software",
                                      "CreateRegKey::hkey_current_user\\\\SOFTWARE\\"});

    Program program(L" \"" + Wide(log) + L"\"", folder_.Path());
    const HWND window = program.WaitForWindow(kTitle);
    ASSERT_TRUE(window);
    Click(VisibleChild(window, L"Button", L"&OK"));
    ASSERT_TRUE(WaitUntil([&] { return VisibleChild(window, L"Button", L"&Close") != nullptr; }));
    EXPECT_EQ(VisibleTexts(window, L"Edit"),
              (std::vector<std::wstring>{L"Registry key: hkey_current_user\\SOFTWARE\\\r\n"
                                         L"Registry key: HKEY_CURRENT_USER\\Software"}));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Wine"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, std::string(kKey) + "\\Bystander", "V"));
    EXPECT_FALSE(Exists(app));
    Click(VisibleChild(window, L"Button", L"&Close"));
    ASSERT_TRUE(program.WaitForExit(10000));
}

// Paths longer than the ANSI calls take: one that was never there is not reported,
// and one that stays is shown shortened in the middle, whole in the list's tooltip,
// without stretching the window across the screen.
TEST_F(TidewipeTest, PathsOfSeveralHundredCharacters)
{
    const std::string never = folder_ / (std::string(150, 'n') + "\\" + std::string(150, 'm') + ".txt");
    {
        Program program(L" \"" + Wide(WriteLog({"CreateFile::" + never}, "never.log")) + L"\"", folder_.Path());
        const HWND window = program.WaitForWindow(kTitle);
        ASSERT_TRUE(window);
        Click(VisibleChild(window, L"Button", L"&OK"));
        ASSERT_TRUE(WaitUntil([&] { return VisibleChild(window, L"Button", L"&Close") != nullptr; }));
        EXPECT_TRUE(Shows(window, kDone1));
        EXPECT_EQ(VisibleTexts(window, L"Edit"), std::vector<std::wstring>{});
        Click(VisibleChild(window, L"Button", L"&Close"));
        ASSERT_TRUE(program.WaitForExit(10000));
    }

    const std::string directory = folder_ / std::string(200, 'd');
    const std::string file = directory + "\\" + std::string(100, 'f') + ".txt";
    const std::wstring longDirectory = L"\\\\?\\" + Wide(directory);
    const std::wstring longFile = L"\\\\?\\" + Wide(file);
    ASSERT_TRUE(CreateDirectoryW(longDirectory.c_str(), nullptr));
    const HANDLE created =
        CreateFileW(longFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    Program program(L" \"" + Wide(WriteLog({"CreateFile::" + file}, "stays.log")) + L"\"", folder_.Path());
    const HWND window = program.WaitForWindow(kTitle);
    ASSERT_TRUE(window);
    Click(VisibleChild(window, L"Button", L"&OK"));
    ASSERT_TRUE(WaitUntil([&] { return VisibleChild(window, L"Button", L"&Close") != nullptr; }));
    const bool stayed = GetFileAttributesW(longFile.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (stayed) {
        const std::vector<std::wstring> lists = VisibleTexts(window, L"Edit");
        ASSERT_EQ(lists.size(), 1u);
        const std::wstring& line = lists[0];
        const std::wstring whole = L"File: " + Wide(file);
        EXPECT_LT(line.size(), whole.size());
        EXPECT_EQ(line.substr(0, 12), whole.substr(0, 12));
        EXPECT_NE(line.find(L"..."), std::wstring::npos);
        EXPECT_EQ(line.substr(line.size() - 12), whole.substr(whole.size() - 12));
        RECT bounds;
        GetWindowRect(window, &bounds);
        EXPECT_LT(bounds.right - bounds.left, GetSystemMetrics(SM_CXSCREEN) * 3 / 4);
        const HWND list = VisibleChild(window, L"Edit", line);
        EXPECT_FALSE(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL);

        // With the mouse over the list, its tooltip shows the path whole, in lines.
        // The pointer comes to rest there: the tooltip waits for that.
        MoveMouseOver(list, false);
        Sleep(50);
        MoveMouseOver(list, true);
        std::wstring tip;
        WaitUntil(
            [&] {
                tip = VisibleTooltipText(program);
                return !tip.empty();
            },
            10000);
        std::wstring joined;
        for (wchar_t c : tip)
            if (c != L'\r' && c != L'\n') joined += c;
        EXPECT_EQ(joined, whole);
    } else {
        EXPECT_TRUE(Shows(window, kDone1)) << "removed, yet reported";
    }
    Click(VisibleChild(window, L"Button", L"&Close"));
    ASSERT_TRUE(program.WaitForExit(10000));
    DeleteFileW(longFile.c_str());
    RemoveDirectoryW(longDirectory.c_str());
}

TEST_F(TidewipeTest, ALogGoneBeforeOkIsReportedOnceAndNothingMoves)
{
    const std::string file = folder_ / "stays.txt";
    WriteFile(file, "x");
    for (bool byDirectory : {false, true}) {
        SCOPED_TRACE(byDirectory ? "replaced by a directory" : "deleted");
        const std::string log = WriteLog({"CreateFile::" + file});
        Program program(L" \"" + Wide(log) + L"\"", folder_.Path());
        const HWND window = program.WaitForWindow(kTitle);
        ASSERT_TRUE(window);
        DeleteFileA(log.c_str());
        if (byDirectory) CreateDirectoryA(log.c_str(), nullptr);
        Click(VisibleChild(window, L"Button", L"&OK"));
        const std::wstring text = AnswerMessageBox(program, kTitle);
        EXPECT_NE(text.find(L"Cannot open file"), std::wstring::npos) << std::string(text.begin(), text.end());
        EXPECT_NE(text.find(Wide(log)), std::wstring::npos);
        // No second box, and the page stays with the bar empty.
        Sleep(300);
        EXPECT_FALSE(program.WaitForWindow(kTitle, L"#32770", 0)) << "a second box";
        EXPECT_TRUE(Shows(window, kWorking));
        const HWND bar = [&] {
            for (const ChildWindow& child : VisibleChildren(window))
                if (child.className == L"msctls_progress32") return child.hwnd;
            return HWND{};
        }();
        ASSERT_TRUE(bar);
        EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 0);
        EXPECT_TRUE(Exists(file));
        Click(VisibleChild(window, L"Button", L"&Cancel"));
        ASSERT_TRUE(program.WaitForExit(10000));
        EXPECT_EQ(program.ExitCode(), 0u);
        if (byDirectory) {
            EXPECT_TRUE(RemoveDirectoryA(log.c_str()));
        }
    }
}

// A helper program that holds a file open without sharing and has a directory as its
// current directory until it is released.
class Occupier {
public:
    Occupier(const std::string& file, const std::string& directory, const std::string& folder)
        : ready_(folder + "\\occupied"), release_(folder + "\\release-occupier")
    {
        std::string commandLine = "\"" + ProgramFolder() + "\\tidewipe_test_helper.exe\" occupy \"" + file + "\" \"" +
                                  directory + "\" \"" + ready_ + "\" \"" + release_ + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
            WaitUntil([&] { return Exists(ready_) || WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; });
    }
    ~Occupier()
    {
        if (!info_.hProcess) return;
        WriteFile(release_, "");
        WaitForSingleObject(info_.hProcess, 10000);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Occupier(const Occupier&) = delete;
    Occupier& operator=(const Occupier&) = delete;
    bool Holds() const { return Exists(ready_); }

private:
    std::string ready_;
    std::string release_;
    PROCESS_INFORMATION info_{};
};

// What a user's machine throws at the uninstaller, in one log of 100,000 lines with a
// NUL byte in the middle: a file another program holds open without sharing, read-only
// files, a directory that is another program's current directory, a DLL in a folder
// with Cyrillic letters (code page 1251), and a program that does not exist.
TEST_F(TidewipeTest, FaultsOfTheMachineEndOnThePageOfWhatStayed)
{
    const std::string app = folder_ / "App";
    const std::string busy = app + "\\Busy";
    const std::string modules = app + "\\" + win::WideToAnsi(L"Модули");
    for (const std::string& directory : {app, busy, modules}) CreateDirectoryA(directory.c_str(), nullptr);
    const std::string locked = app + "\\locked.dat";
    const std::string readOnly = app + "\\read-only.dat";
    const std::string cyrillicReadOnly = modules + "\\" + win::WideToAnsi(L"только чтение.txt");
    const std::string userFile = app + "\\user notes.txt";  // the user's own, named by no entry
    const std::string gone = app + "\\gone.txt";
    const std::string afterNul = folder_ / "after-nul.txt";
    for (const std::string& file : {locked, readOnly, cyrillicReadOnly, userFile, gone, afterNul}) WriteFile(file, "x");
    for (const std::string& file : {readOnly, cyrillicReadOnly})
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string dll = modules + "\\" + win::WideToAnsi(L"библиотека.dll");
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\tidewipe_test_dll.dll").c_str(), dll.c_str(), FALSE));
    ASSERT_TRUE(win::StartAndWait("regsvr32.exe /s \"" + dll + "\"", win::SystemDirectory() + "\\regsvr32.exe"));
    ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\TidewipeTestDll"));
    const Occupier occupier(locked, busy, folder_.Path());
    ASSERT_TRUE(occupier.Holds());

    std::string text;
    for (const std::string& line : {
             "CreateDir::" + app,
             "CreateDir::" + busy,
             "CreateFile::" + locked,
             "CreateFile::" + readOnly,
             "CreateDir::" + modules,
             "CreateFile::" + cyrillicReadOnly,
             "CreateFile::" + dll,
             "RegisterDLL::" + dll,
             "Exec::\"" + (folder_ / "no such program.exe") + "\" /quiet",
             std::string("Exec::tidewipe-no-such-program"),
             "CreateFile::" + gone,
         })
        text += line + "\r\n";
    constexpr int kLines = 100000;
    for (int line = 11; line < kLines / 2; ++line) text += "; installed part " + std::to_string(line) + "\r\n";
    // Behind the NUL: entries that must never be walked.
    text += '\0';
    for (int line = kLines / 2; line < kLines; ++line) text += "CreateFile::" + afterNul + "\r\n";
    const std::string log = folder_ / "uninstall.log";
    WriteFile(log, text);

    Program program(L" \"" + Wide(log) + L"\"", folder_.Path());
    const HWND window = program.WaitForWindow(kTitle);
    ASSERT_TRUE(window);
    Click(VisibleChild(window, L"Button", L"&OK"));
    ASSERT_TRUE(WaitUntil([&] { return VisibleChild(window, L"Button", L"&Close") != nullptr; }));

    EXPECT_EQ(
        VisibleTexts(window, L"Static"),
        (std::vector<std::wstring>{L"Quellmor could not remove everything. These items", L"are still in place:"}));
    const std::vector<std::wstring> lists = VisibleTexts(window, L"Edit");
    ASSERT_EQ(lists.size(), 1u);
    // The file that another program holds, and the empty directory that is its current
    // directory, go when Windows restarts, under their own heading.
    EXPECT_EQ(lists[0], win::AnsiToWide("File: " + cyrillicReadOnly + "\r\nDirectory: " + modules +
                                        "\r\nFile: " + readOnly + "\r\nDirectory: " + app +
                                        "\r\nThese items will be removed when Windows restarts:\r\nFile: " + locked +
                                        "\r\nDirectory: " + busy));
    EXPECT_EQ(DeletedOnRestartUnder(folder_.Path()), (std::vector<std::string>{locked, busy}));
    // Every line of the list is shown to its end (the Cyrillic one is the longest).
    const HWND list = VisibleChild(window, L"Edit", lists[0]);
    RECT format{};
    SendMessageW(list, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_FALSE(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL);
    for (WPARAM line = 0; line < static_cast<WPARAM>(SendMessageW(list, EM_GETLINECOUNT, 0, 0)); ++line) {
        const LRESULT start = SendMessageW(list, EM_LINEINDEX, line, 0);
        const LRESULT length = SendMessageW(list, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
        // The place of the line's last character, and of the one after it where the line has one.
        const LRESULT last = SendMessageW(list, EM_POSFROMCHAR, static_cast<WPARAM>(start + length - 1), 0);
        EXPECT_LT(static_cast<short>(LOWORD(last)), format.right) << "line " << line;
        const LRESULT end = SendMessageW(list, EM_POSFROMCHAR, static_cast<WPARAM>(start + length), 0);
        if (end != -1 && HIWORD(end) == HIWORD(last)) {
            EXPECT_LE(static_cast<short>(LOWORD(end)), format.right) << "line " << line;
        }
    }
    // The bar of the page before, now hidden, stands at its end.
    const HWND bar = FindWindowExW(window, nullptr, L"msctls_progress32", nullptr);
    ASSERT_TRUE(bar);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 100);
    EXPECT_FALSE(program.WaitForWindow(kTitle, L"#32770", 0)) << "an error box appeared";

    EXPECT_FALSE(Exists(gone));
    EXPECT_FALSE(Exists(dll));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\TidewipeTestDll"));
    for (const std::string& stayed : {locked, readOnly, cyrillicReadOnly, busy, userFile, afterNul, log})
        EXPECT_TRUE(Exists(stayed)) << stayed;

    Click(VisibleChild(window, L"Button", L"&Close"));
    ASSERT_TRUE(program.WaitForExit(10000));
    EXPECT_EQ(program.ExitCode(), 0u);
}

// ---- without a window --------------------------------------------------------

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

TEST_F(TidewipeTest, SilentRemovesTheWholeInstallationWithoutAWindow)
{
    const std::string app = folder_ / "App";
    CreateDirectoryA(app.c_str(), nullptr);
    CreateDirectoryA((app + "\\Data").c_str(), nullptr);
    WriteFile(app + "\\app.exe", "x");
    WriteFile(app + "\\Data\\table.tbl", "x");
    SetValue(HKEY_CURRENT_USER, std::string(kKey) + "\\App", "Path", app);
    SetValue(HKEY_CURRENT_USER, std::string(kKey) + "\\Run", "App", "x");
    const std::string marker = folder_ / "exec-ran.txt";
    const std::string helper = ProgramFolder() + "\\tidewipe_test_helper.exe";
    const std::string log = WriteLog({
        "CreateDir::" + app,
        "CreateDir::" + app + "\\Data",
        "CreateFile::" + app + "\\app.exe",
        "CreateFile::" + app + "\\Data\\table.tbl",
        "CreateRegKey::HKEY_CURRENT_USER\\" + std::string(kKey) + "\\App",
        "CreateRegValue::HKEY_CURRENT_USER\\" + std::string(kKey) + "\\Run\\App",
        // Keeps the program running long enough to be looked at for windows.
        "Exec::\"" + helper + "\" mark \"" + marker + "\" 500",
    });
    const std::string report = folder_ / "report.txt";
    WriteFile(report, "an older report\r\n");

    Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(report) + L"\"", folder_.Path());
    EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_FALSE(Exists(app));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(kKey) + "\\App"));
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, std::string(kKey) + "\\Run", "App"));
    EXPECT_TRUE(Exists(marker));
    EXPECT_TRUE(Exists(log));
    // Nothing stayed: the report is there, and empty.
    EXPECT_EQ(ReadBytes(report), "");
}

TEST_F(TidewipeTest, SilentEndsWithOneAndNamesWhatStayedInUtf8)
{
    // A name with a character beyond ASCII in the ANSI code page: the report holds it in UTF-8.
    const std::string full = folder_ / "Daten \xE4";
    CreateDirectoryA(full.c_str(), nullptr);
    WriteFile(full + "\\user data.txt", "x");
    const std::string gone = folder_ / "gone.txt";
    WriteFile(gone, "x");
    const std::string log = WriteLog({"CreateDir::" + full, "CreateFile::" + gone});
    const std::string report = folder_ / "stayed.txt";

    // Switches in either order and any letter case.
    Program program(L" \"" + Wide(log) + L"\" \"/log=" + Wide(report) + L"\" /s", folder_.Path());
    EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
    EXPECT_EQ(program.ExitCode(), 1u);
    EXPECT_FALSE(Exists(gone));
    EXPECT_TRUE(Exists(full + "\\user data.txt"));
    EXPECT_EQ(ReadBytes(report), win::WideToUtf8(win::AnsiToWide("Directory: " + full)) + "\r\n");
}

TEST_F(TidewipeTest, SilentRefusesABadArgumentWithTwoAndNoWindow)
{
    WriteFile(folder_ / "kept.txt", "x");
    const std::string log = WriteLog({"CreateFile::" + (folder_ / "kept.txt")});
    const std::string report = folder_ / "report.txt";
    const std::wstring arguments[] = {
        L" \"" + Wide(folder_ / "missing.log") + L"\" /S \"/LOG=" + Wide(report) + L"\"",
        L" \"" + Wide(folder_.Path()) + L"\" /S",
        // A switch it does not know, or a report without a path, removes nothing.
        L" \"" + Wide(log) + L"\" /S /X",
        L" \"" + Wide(log) + L"\" /S /LOG=",
    };
    for (const std::wstring& argument : arguments) {
        SCOPED_TRACE(std::string(argument.begin(), argument.end()));
        Program program(argument, folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        EXPECT_EQ(program.ExitCode(), 2u);
    }
    EXPECT_TRUE(Exists(folder_ / "kept.txt"));
    // The one run that named a report says in it why nothing was removed.
    EXPECT_EQ(ReadBytes(report),
              "Nothing was removed: the uninstall log \"" + (folder_ / "missing.log") + "\" does not exist.\r\n");
}

// Without "/S" the arguments after the log change nothing: the window asks as always.
TEST_F(TidewipeTest, WithoutSilentTheReportSwitchIsPassedOver)
{
    WriteFile(folder_ / "kept.txt", "x");
    const std::string log = WriteLog({"CreateFile::" + (folder_ / "kept.txt")});
    const std::string report = folder_ / "report.txt";
    Program program(L" \"" + Wide(log) + L"\" \"/LOG=" + Wide(report) + L"\" /X", folder_.Path());
    const HWND window = program.WaitForWindow(kTitle);
    ASSERT_TRUE(window);
    EXPECT_EQ(VisibleTexts(window, L"Static"),
              (std::vector<std::wstring>{kQuestion, L"Application from your computer?"}));
    Click(VisibleChild(window, L"Button", L"&Cancel"));
    ASSERT_TRUE(program.WaitForExit(10000));
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_TRUE(Exists(folder_ / "kept.txt"));
    EXPECT_FALSE(Exists(report));
}

// Wine's restart: "wineboot -r" carries out the prefix's pending file operations, as
// Windows does when it starts. It leaves running programs and services alone, so the
// other tests of the prefix are not disturbed. Returns false where there is no Wine.
bool RestartWine()
{
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) return false;
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(system) + L"\\wineboot.exe\" -r";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    const bool ended = WaitForSingleObject(info.hProcess, 30000) == WAIT_OBJECT_0;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return ended;
}

// A file held open without sharing goes at the next restart, and its directory with it:
// Windows is told so through its list of pending operations, and a silent run counts
// them as gone. Under Wine the restart itself is tried too.
TEST_F(TidewipeTest, AFileInUseAndItsDirectoryAreDeletedAtTheNextRestart)
{
    const std::string app = folder_ / "App";
    CreateDirectoryA(app.c_str(), nullptr);
    const std::string held = app + "\\held.dll";
    WriteFile(held, "x");
    WriteFile(app + "\\app.exe", "x");
    const std::string log = WriteLog({"CreateDir::" + app, "CreateFile::" + held, "CreateFile::" + app + "\\app.exe"});
    const std::string report = folder_ / "report.txt";
    {
        const HANDLE holding =
            CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holding, INVALID_HANDLE_VALUE);
        Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(report) + L"\"", folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        CloseHandle(holding);
        // Nothing stayed, but something goes only at the restart: "done, restart required".
        EXPECT_EQ(program.ExitCode(), 3010u);
    }
    EXPECT_EQ(DeletedOnRestartUnder(folder_.Path()), (std::vector<std::string>{held, app}));
    EXPECT_TRUE(Exists(held));
    EXPECT_FALSE(Exists(app + "\\app.exe"));
    EXPECT_EQ(ReadBytes(report), kAtRestartHeading + "File: " + held + "\r\nDirectory: " + app + "\r\n");

    if (!RestartWine()) GTEST_SKIP() << "no Wine to restart: the pending operations were checked, not carried out";
    EXPECT_FALSE(Exists(held));
    EXPECT_FALSE(Exists(app));
    EXPECT_TRUE(DeletedOnRestartUnder(folder_.Path()).empty());
}

// A running program that the log names goes at the restart: the silent run exits
// 3010 and its report names the program under the restart heading; after the restart
// the program and its folder are gone. Something that stayed for good still wins: 1.
TEST_F(TidewipeTest, ARunningProgramGoesAtTheRestartAndTheRunEndsWith3010)
{
    const std::string app = folder_ / "App";
    CreateDirectoryA(app.c_str(), nullptr);
    const std::string running = app + "\\running.exe";
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\tidewipe_test_helper.exe").c_str(), running.c_str(), FALSE));
    const std::string release = folder_ / "release";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string commandLine = "\"" + running + "\" hold \"" + release + "\"";
    ASSERT_TRUE(
        CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    ASSERT_TRUE(WaitUntil([&] { return Exists(running + ".ran"); }, 10000));
    DeleteFileA((running + ".ran").c_str());
    const std::string log = WriteLog({"CreateDir::" + app, "CreateFile::" + running});
    const std::string report = folder_ / "report.txt";
    {
        Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(report) + L"\"", folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        EXPECT_EQ(program.ExitCode(), 3010u);
    }
    EXPECT_EQ(ReadBytes(report), kAtRestartHeading + "File: " + running + "\r\nDirectory: " + app + "\r\n");
    EXPECT_EQ(DeletedOnRestartUnder(folder_.Path()), (std::vector<std::string>{running, app}));
    WriteFile(release, "");
    WaitForSingleObject(info.hProcess, 10000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);

    if (!RestartWine()) GTEST_SKIP() << "no Wine to restart: the pending operations were checked, not carried out";
    EXPECT_FALSE(Exists(running));
    EXPECT_FALSE(Exists(app));
}

// Something that stayed for good wins over what goes at the restart.
TEST_F(TidewipeTest, SomethingThatStayedWinsOverTheRestart)
{
    const std::string held = folder_ / "held.dll";
    const std::string full = folder_ / "Full";
    WriteFile(held, "x");
    CreateDirectoryA(full.c_str(), nullptr);
    WriteFile(full + "\\user data.txt", "x");
    const std::string log = WriteLog({"CreateDir::" + full, "CreateFile::" + held});
    const std::string report = folder_ / "report.txt";
    const win::UniqueFile holding(
        CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holding);
    Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(report) + L"\"", folder_.Path());
    EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
    EXPECT_EQ(program.ExitCode(), 1u);
    EXPECT_EQ(ReadBytes(report), "Directory: " + full + "\r\n" + kAtRestartHeading + "File: " + held + "\r\n");
    ForgetRestartOperationsUnder(folder_.Path());
}

// A report that names the log itself, in any spelling, a device, or a file that cannot
// be made is refused before anything is removed: 2, and the log stays byte for byte.
TEST_F(TidewipeTest, SilentRefusesAReportThatWouldDestroyTheLog)
{
    const std::string kept = folder_ / "kept.txt";
    WriteFile(kept, "x");
    CreateDirectoryA((folder_ / "Sub").c_str(), nullptr);
    const std::string log = WriteLog({"CreateFile::" + kept}, "app.log");
    const std::string logBytes = ReadBytes(log);
    char shortName[MAX_PATH] = "";
    GetShortPathNameA(log.c_str(), shortName, MAX_PATH);
    std::string upper = log;
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    std::string slashes = log;
    for (char& c : slashes)
        if (c == '\\') c = '/';
    const std::string targets[] = {
        log,
        upper,
        "app.log",
        folder_ / "Sub\\..\\app.log",
        slashes,
        shortName,
        // Devices, and a file in a folder that does not exist.
        "NUL",
        "CON",
        folder_ / "Missing\\report.txt",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(target) + L"\"", folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        EXPECT_EQ(program.ExitCode(), 2u);
        EXPECT_EQ(ReadBytes(log), logBytes);
        EXPECT_TRUE(Exists(kept));
    }
    EXPECT_FALSE(Exists(folder_ / "Missing"));
}

// A usable report is written on every run: a refused run replaces an older report with
// one line that says why nothing was removed.
TEST_F(TidewipeTest, ARefusedRunReplacesTheReportWithWhyNothingWasRemoved)
{
    const std::string kept = folder_ / "kept.txt";
    WriteFile(kept, "x");
    const std::string log = WriteLog({"CreateFile::" + kept});
    const std::string report = folder_ / "report.txt";
    const struct {
        std::wstring arguments;
        std::string line;
    } cases[] = {
        {L" \"" + Wide(log) + L"\" /S /junk \"/LOG=" + Wide(report) + L"\"",
         "Nothing was removed: the argument \"/junk\" is not known.\r\n"},
        {L" \"" + Wide(log) + L"\" /S /WAIT=soon \"/LOG=" + Wide(report) + L"\"",
         "Nothing was removed: the argument \"/WAIT=soon\" is not known.\r\n"},
        {L" \"" + Wide(folder_ / "missing.log") + L"\" /S \"/LOG=" + Wide(report) + L"\"",
         "Nothing was removed: the uninstall log \"" + (folder_ / "missing.log") + "\" does not exist.\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteFile(report, "last week's report\r\n");
        Program program(c.arguments, folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        EXPECT_EQ(program.ExitCode(), 2u);
        EXPECT_EQ(ReadBytes(report), c.line);
        EXPECT_TRUE(Exists(kept));
    }
}

// An empty argument ("%VAR%" that expanded to nothing) is passed over: the switches
// after it count, an unknown one still refuses, and "/S" after it runs without a window.
TEST_F(TidewipeTest, AnEmptyArgumentEndsNoScan)
{
    const std::string kept = folder_ / "kept.txt";
    const std::string gone = folder_ / "gone.txt";
    const std::string report = folder_ / "r.txt";
    WriteFile(kept, "x");
    const std::string keptLog = WriteLog({"CreateFile::" + kept}, "kept.log");
    {
        Program program(L" \"" + Wide(keptLog) + L"\" /S \"\" /junk", folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        EXPECT_EQ(program.ExitCode(), 2u);
        EXPECT_TRUE(Exists(kept));
    }
    WriteFile(gone, "x");
    const std::string log = WriteLog({"CreateFile::" + gone});
    {
        Program program(L" \"" + Wide(log) + L"\" /S \"\" \"/LOG=" + Wide(report) + L"\"", folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_EQ(ReadBytes(report), "");
    }
    WriteFile(gone, "x");
    {
        Program program(L" \"" + Wide(log) + L"\" \"\" /S", folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_FALSE(Exists(gone));
    }
}

// "/WAIT=SECONDS": a command still running after that long is left running and listed
// as stayed, and the walk goes on with the lines before it.
TEST_F(TidewipeTest, SilentWaitLeavesACommandThatNeverEndsRunning)
{
    const std::string before = folder_ / "before.txt";
    WriteFile(before, "x");
    const std::string helper = ProgramFolder() + "\\tidewipe_test_helper.exe";
    const std::string release = folder_ / "release";
    const std::string hold = "\"" + helper + "\" hold \"" + release + "\"";
    const std::string log = WriteLog({"CreateFile::" + before, "Exec::" + hold});
    const std::string report = folder_ / "report.txt";
    Program program(L" \"" + Wide(log) + L"\" /S /WAIT=1 \"/LOG=" + Wide(report) + L"\"", folder_.Path());
    EXPECT_TRUE(program.WaitForExit(10000)) << "the run waited for the command";
    EXPECT_EQ(program.ExitCode(), 1u);
    EXPECT_EQ(ReadBytes(report), "Command: " + hold + "\r\n");
    EXPECT_FALSE(Exists(before));
    WriteFile(release, "");
}

// ---- the folder it was started in -------------------------------------------

// The temporary folder of the programs that this test starts (TEMP and TMP), for as
// long as it lives.
class ChildTemporaryFolder {
public:
    explicit ChildTemporaryFolder(const std::string& folder)
    {
        for (const char* name : {"TEMP", "TMP"}) {
            char value[MAX_PATH] = "";
            GetEnvironmentVariableA(name, value, MAX_PATH);
            previous_.emplace_back(name, value);
            SetEnvironmentVariableA(name, folder.c_str());
        }
    }
    ~ChildTemporaryFolder()
    {
        for (const auto& [name, value] : previous_) SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    ChildTemporaryFolder(const ChildTemporaryFolder&) = delete;
    ChildTemporaryFolder& operator=(const ChildTemporaryFolder&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> previous_;
};

// A relative path in the log means the folder that the program was started in, for
// every line: also once that folder is gone and the program works elsewhere. Files of
// the same name in its temporary folder and in the system folder stay.
TEST_F(TidewipeTest, ARelativePathMeansTheStartFolderAlsoAfterItIsGone)
{
    const std::string temp = folder_ / "Temp";
    const std::string start = folder_ / "cwd1";
    CreateDirectoryA(temp.c_str(), nullptr);
    CreateDirectoryA(start.c_str(), nullptr);
    const ChildTemporaryFolder childTemp(temp);
    const std::string victim = "victim-" + std::to_string(GetCurrentProcessId()) + ".txt";
    const std::string victims[] = {temp + "\\" + victim, win::SystemDirectory() + "\\" + victim};
    for (const std::string& path : victims) WriteFile(path, "keep me");
    const std::string drive = folder_.Path().substr(0, 2);
    const std::string log = WriteLog({
        "CreateFile::" + victim,
        "CreateFile::.\\" + victim,
        "CreateFile::Sub\\..\\" + victim,
        "CreateFile::" + drive + victim,
        "CreateDir::" + start,
    });
    {
        Program program(L" \"" + Wide(log) + L"\" /S", start);
        ASSERT_TRUE(program.WaitForExit(20000));
        EXPECT_EQ(program.ExitCode(), 0u);
    }
    EXPECT_FALSE(Exists(start));
    for (const std::string& path : victims) {
        EXPECT_EQ(ReadBytes(path), "keep me") << path;
        DeleteFileA(path.c_str());
    }
}

// A name that leads back to where the program works is tried once: the walk always
// ends. Started in a folder inside its temporary folder, and in its temporary folder
// itself, with the names of both, of the folder around them and "." and "..".
TEST_F(TidewipeTest, EveryNameOfTheCurrentDirectoryIsTriedOnce)
{
    const std::string outer = folder_ / "Outer";
    const std::string temp = outer + "\\Temp";
    const std::string inside = temp + "\\cwd1";
    const struct {
        const char* what;
        std::string start;
    } cases[] = {{"started inside the temporary folder", inside}, {"started in the temporary folder", temp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& folder : {outer, temp, inside}) CreateDirectoryA(folder.c_str(), nullptr);
        const ChildTemporaryFolder childTemp(temp);
        const std::string log = WriteLog({
            "CreateDir::" + outer,
            "CreateDir::" + temp,
            "CreateDir::..",
            "CreateDir::.",
            "CreateDir::" + c.start,
            "CreateDir::" + inside,
        });
        Program program(L" \"" + Wide(log) + L"\" /S", c.start);
        ASSERT_TRUE(program.WaitForExit(20000)) << "the walk does not end";
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_FALSE(Exists(outer));
    }
    // Started in the system folder, where it goes itself when it leaves a folder: that
    // folder is never empty, and stays.
    const std::string log = WriteLog({"CreateDir::."}, "system.log");
    Program program(L" \"" + Wide(log) + L"\" /S", win::SystemDirectory());
    ASSERT_TRUE(program.WaitForExit(20000)) << "the walk does not end";
    EXPECT_EQ(program.ExitCode(), 1u);
    EXPECT_TRUE(Exists(win::SystemDirectory()));
}

// A folder that still holds other files is never left to the restart, even while a
// program works in it (Windows would not delete it then): it stays. One that holds
// only what goes at the restart goes with it.
TEST_F(TidewipeTest, AFolderAProgramWorksInGoesAtTheRestartOnlyWhenNothingElseStaysInIt)
{
    const std::string busy = folder_ / "Busy";
    const std::string held = busy + "\\held.dll";
    const std::string userFile = busy + "\\user data.txt";
    const std::string report = folder_ / "report.txt";
    const struct {
        bool userData;
        DWORD exitCode;
        std::string report;
        std::vector<std::string> atRestart;
    } cases[] = {
        {true, 1, "Directory: " + busy + "\r\n" + kAtRestartHeading + "File: " + held + "\r\n", {held}},
        {false, 3010, kAtRestartHeading + "File: " + held + "\r\nDirectory: " + busy + "\r\n", {held, busy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userData ? "with the user's file" : "with only the held file");
        CreateDirectoryA(busy.c_str(), nullptr);
        WriteFile(held, "x");
        if (c.userData) WriteFile(userFile, "x");
        const std::string log = WriteLog({"CreateDir::" + busy, "CreateFile::" + held});
        const std::string ready = folder_ / "ready";
        const std::string release = folder_ / "release";
        const HANDLE occupying = [&] {
            std::string commandLine = "\"" + ProgramFolder() + "\\tidewipe_test_helper.exe\" occupy";
            for (const std::string* argument : {&held, &busy, &ready, &release}) {
                commandLine += " \"";
                commandLine += *argument;
                commandLine += '"';
            }
            STARTUPINFOA startup{};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION info{};
            CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
            CloseHandle(info.hThread);
            return info.hProcess;
        }();
        ASSERT_TRUE(occupying);
        ASSERT_TRUE(WaitUntil([&] { return Exists(ready); }, 10000));
        {
            Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(report) + L"\"", folder_.Path());
            ASSERT_TRUE(program.WaitForExit(20000));
            EXPECT_EQ(program.ExitCode(), c.exitCode);
        }
        EXPECT_EQ(ReadBytes(report), c.report);
        EXPECT_EQ(DeletedOnRestartUnder(folder_.Path()), c.atRestart);
        WriteFile(release, "");
        WaitForSingleObject(occupying, 10000);
        CloseHandle(occupying);
        ForgetRestartOperationsUnder(folder_.Path());
        DeleteFileA(userFile.c_str());
        DeleteFileA(held.c_str());
        RemoveDirectoryA(busy.c_str());
        DeleteFileA(ready.c_str());
        DeleteFileA(release.c_str());
    }
}

// A report inside a folder that the log removes, at any depth and by any name of the
// folder, is refused before anything is removed: the folder would take the report
// with it.
TEST_F(TidewipeTest, SilentRefusesAReportInsideAFolderThatTheLogRemoves)
{
    const std::string out = folder_ / "Out";
    const std::string kept = folder_ / "kept.txt";
    std::string upper = out;
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    const struct {
        std::string folderLine;
        std::string report;
    } cases[] = {
        {out, out + "\\report.txt"},
        {upper, out + "\\Sub\\report.txt"},
        {".", out + "\\report.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folderLine + " / " + c.report);
        CreateDirectoryA(out.c_str(), nullptr);
        const std::string reportFolder = c.report.substr(0, c.report.rfind('\\'));
        CreateDirectoryA(reportFolder.c_str(), nullptr);
        WriteFile(kept, "x");
        const std::string log = WriteLog({"CreateDir::" + c.folderLine, "CreateFile::" + kept});
        Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(c.report) + L"\"", out);
        ASSERT_TRUE(program.WaitForExit(20000));
        EXPECT_EQ(program.ExitCode(), 2u);
        EXPECT_TRUE(Exists(kept));
        EXPECT_TRUE(Exists(reportFolder));
        EXPECT_FALSE(Exists(c.report));
        RemoveDirectoryA(reportFolder.c_str());
        RemoveDirectoryA(out.c_str());
    }
}

// ---- the registry: what an installation makes for itself goes ------------------

// A key, or a value of a key (name given), as a log line names it.
struct RegistryItem {
    HKEY root;
    std::string key;
    std::optional<std::string> value;
};

std::string RootName(HKEY root)
{
    return root == HKEY_LOCAL_MACHINE  ? "HKEY_LOCAL_MACHINE"
           : root == HKEY_CLASSES_ROOT ? "HKEY_CLASSES_ROOT"
                                       : "HKEY_CURRENT_USER";
}

std::string LogLineOf(const RegistryItem& item)
{
    if (item.value) return "CreateRegValue::" + RootName(item.root) + "\\" + item.key + "\\" + *item.value;
    return "CreateRegKey::" + RootName(item.root) + "\\" + item.key;
}

// The value's data as stored, environment variables unexpanded; none when it is not there.
std::optional<std::string> DataOf(HKEY root, const std::string& key, const std::string& name)
{
    char data[4096];
    DWORD size = sizeof data;
    if (RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(data);
}

bool IsThere(const RegistryItem& item)
{
    return item.value ? ValueExists(item.root, item.key, *item.value) : KeyExists(item.root, item.key);
}

// Both ways at once. The keys and values that real installations make for themselves
// (a URL protocol, a ProgID without a dot, a verb on the folders' background, a context
// menu handler with its class, an event source, a service, a vendor's key at the first
// level of the user's hive, an extension, an Uninstall entry, a Run entry, a variable of
// the user's) go, and a silent run that names only them ends with 0. Windows' own (the
// shell's link class, the user's desktop settings and shell folders, the logon's
// Userinit, the user's TEMP and Path, IUnknown, a type library, Shell.Application,
// WScript.Shell, Windows Installer's data, the system's Path) and another product's
// Uninstall entry stay, whatever the log says: 1, each named in the report.
TEST_F(TidewipeTest, AnInstallationsOwnKeysGoAndWindowsAndAnotherProductsStay)
{
    const std::string app = folder_ / "App";
    const std::string appProgram = app + "\\app.exe";
    const std::string extension = app + "\\shell ext.dll";
    const std::string service = app + "\\service.exe";
    const std::string uninstaller = app + "\\uninstall.exe";
    CreateDirectoryA(app.c_str(), nullptr);
    for (const std::string& file : {appProgram, extension, service, uninstaller}) WriteFile(file, "x");
    const std::string other = folder_ / "Other";
    CreateDirectoryA(other.c_str(), nullptr);
    WriteFile(other + "\\uninst.exe", "x");

    const std::string classes = "Software\\Classes\\";
    const std::string handlerClass = "{7D1E3C5A-2B4F-4E6A-9C8D-0A1B2C3D4E5F}";
    const std::string services = "SYSTEM\\CurrentControlSet\\Services\\";
    const std::string uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    const std::string run = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    const std::string command = "\"" + appProgram + "\" \"%1\"";
    // What the installation made, in the order made: the keys with their values.
    const std::vector<std::pair<RegistryItem, std::vector<std::pair<std::string, std::string>>>> made = {
        {{HKEY_CURRENT_USER, classes + "tidewipe-e2e", {}}, {{"", "URL:Tidewipe"}, {"URL Protocol", ""}}},
        {{HKEY_CURRENT_USER, classes + "tidewipe-e2e\\shell\\open\\command", {}}, {{"", command}}},
        {{HKEY_CURRENT_USER, classes + "TidewipeE2EFile", {}}, {{"", "Tidewipe file"}}},
        {{HKEY_CURRENT_USER, classes + "TidewipeE2EFile\\DefaultIcon", {}}, {{"", appProgram + ",0"}}},
        {{HKEY_CURRENT_USER, classes + "TidewipeE2EFile\\shell\\open\\command", {}}, {{"", command}}},
        {{HKEY_CURRENT_USER, classes + ".tidewipee2e", {}}, {{"", "TidewipeE2EFile"}}},
        {{HKEY_CURRENT_USER, classes + "Directory\\Background\\shell\\TidewipeE2E\\command", {}},
         {{"", "\"" + appProgram + "\" \"%V\""}}},
        {{HKEY_CURRENT_USER, classes + "CLSID\\" + handlerClass + "\\InprocServer32", {}},
         {{"", extension}, {"ThreadingModel", "Apartment"}}},
        {{HKEY_CURRENT_USER, classes + "*\\shellex\\ContextMenuHandlers\\TidewipeE2E", {}}, {{"", handlerClass}}},
        {{HKEY_LOCAL_MACHINE, services + "EventLog\\Application\\TidewipeE2E", {}}, {{"EventMessageFile", appProgram}}},
        {{HKEY_LOCAL_MACHINE, services + "TidewipeE2EService", {}},
         {{"ImagePath", "\"" + service + "\""}, {"DisplayName", "Tidewipe E2E"}}},
        {{HKEY_CURRENT_USER, "TidewipeE2EVendor", {}}, {{"Setting", "1"}}},
        {{HKEY_CURRENT_USER, uninstall + "TidewipeE2E", {}},
         {{"DisplayName", "Tidewipe E2E"}, {"UninstallString", "\"" + uninstaller + "\" /S"}}},
        {{HKEY_CURRENT_USER, run, "TidewipeE2E"}, {{"TidewipeE2E", "\"" + appProgram + "\" /tray"}}},
        {{HKEY_CURRENT_USER, "Environment", "TIDEWIPE_E2E_HOME"}, {{"TIDEWIPE_E2E_HOME", app}}},
    };
    const std::vector<RegistryItem> mustGo = {
        {HKEY_CURRENT_USER, classes + "tidewipe-e2e", {}},
        {HKEY_CURRENT_USER, classes + "TidewipeE2EFile", {}},
        {HKEY_CURRENT_USER, classes + ".tidewipee2e", {}},
        {HKEY_CURRENT_USER, classes + "Directory\\Background\\shell\\TidewipeE2E", {}},
        {HKEY_CURRENT_USER, classes + "CLSID\\" + handlerClass, {}},
        {HKEY_CURRENT_USER, classes + "*\\shellex\\ContextMenuHandlers\\TidewipeE2E", {}},
        {HKEY_LOCAL_MACHINE, services + "EventLog\\Application\\TidewipeE2E", {}},
        {HKEY_LOCAL_MACHINE, services + "TidewipeE2EService", {}},
        {HKEY_CURRENT_USER, "TidewipeE2EVendor", {}},
        {HKEY_CURRENT_USER, uninstall + "TidewipeE2E", {}},
        {HKEY_CURRENT_USER, run, "TidewipeE2E"},
        {HKEY_CURRENT_USER, "Environment", "TIDEWIPE_E2E_HOME"},
    };
    struct CleanUp {
        std::vector<RegistryItem> items;
        ~CleanUp()
        {
            for (const RegistryItem& item : items)
                if (item.value)
                    RegDeleteKeyValueA(item.root, item.key.c_str(), item.value->c_str());
                else
                    DeleteTree(item.root, item.key);
        }
    } cleanUp{mustGo};
    for (const auto& [item, values] : made)
        for (const auto& [name, data] : values) SetValue(item.root, item.key, name, data);

    std::vector<std::string> lines = {"CreateDir::" + app};
    for (const std::string& file : {appProgram, extension, service, uninstaller})
        lines.push_back("CreateFile::" + file);
    for (const RegistryItem& item : mustGo) lines.push_back(LogLineOf(item));
    {
        const std::string report = folder_ / "own.txt";
        Program program(L" \"" + Wide(WriteLog(lines, "own.log")) + L"\" /S \"/LOG=" + Wide(report) + L"\"",
                        folder_.Path());
        ASSERT_TRUE(program.WaitForExit(30000));
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_EQ(ReadBytes(report), "");
    }
    for (const RegistryItem& item : mustGo) EXPECT_FALSE(IsThere(item)) << LogLineOf(item) << " stayed";
    EXPECT_FALSE(Exists(app));

    // Windows' own, and another product's, as the prefix has them; what it lacks is made
    // as Windows makes it, and taken out again afterwards.
    const std::string windowsNt = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    const std::string typeLib = "TypeLib\\{00020430-0000-0000-C000-000000000046}";
    const std::vector<std::pair<RegistryItem, std::pair<std::string, std::string>>> windows = {
        {{HKEY_CLASSES_ROOT, "CLSID\\{00021401-0000-0000-C000-000000000046}", {}}, {}},
        {{HKEY_CURRENT_USER, "Control Panel\\Desktop", {}}, {}},
        {{HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", {}}, {}},
        {{HKEY_LOCAL_MACHINE, windowsNt, "Userinit"}, {"Userinit", "C:\\windows\\system32\\userinit.exe,"}},
        {{HKEY_CURRENT_USER, "Environment", "TEMP"}, {}},
        {{HKEY_CURRENT_USER, "Environment", "Path"}, {"Path", "%SystemRoot%\\system32;%SystemRoot%"}},
        {{HKEY_CLASSES_ROOT, "Interface\\{00000000-0000-0000-C000-000000000046}", {}}, {}},
        {{HKEY_CLASSES_ROOT, typeLib, {}}, {"", "OLE Automation"}},
        {{HKEY_CLASSES_ROOT, "Shell.Application", {}}, {}},
        {{HKEY_CLASSES_ROOT, "WScript.Shell", {}}, {}},
        {{HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Installer", {}}, {}},
        {{HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", "PATH"}, {}},
        {{HKEY_CURRENT_USER, uninstall + "TidewipeE2EOther", {}}, {"UninstallString", "\"" + other + "\\uninst.exe\""}},
    };
    CleanUp createdHere;
    for (const auto& [item, value] : windows) {
        if (IsThere(item) || (value.first.empty() && value.second.empty())) continue;
        SetValue(item.root, item.key, value.first, value.second);
        createdHere.items.push_back(item);
    }
    if (!KeyExists(HKEY_CLASSES_ROOT, typeLib + "\\2.0")) {
        wchar_t system[MAX_PATH];
        GetSystemDirectoryW(system, MAX_PATH);
        SetValue(HKEY_CLASSES_ROOT, typeLib + "\\2.0\\0\\win64", "", win::WideToAnsi(system) + "\\stdole2.tlb");
    }
    std::vector<std::string> windowsLines;
    std::vector<std::optional<std::string>> before;
    for (const auto& [item, value] : windows) {
        ASSERT_TRUE(IsThere(item)) << LogLineOf(item);
        windowsLines.push_back(LogLineOf(item));
        before.push_back(item.value ? DataOf(item.root, item.key, *item.value) : std::nullopt);
    }
    const std::string report = folder_ / "windows.txt";
    {
        Program program(L" \"" + Wide(WriteLog(windowsLines, "windows.log")) + L"\" /S \"/LOG=" + Wide(report) + L"\"",
                        folder_.Path());
        ASSERT_TRUE(program.WaitForExit(30000));
        EXPECT_EQ(program.ExitCode(), 1u);
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        const RegistryItem& item = windows[i].first;
        EXPECT_TRUE(IsThere(item)) << LogLineOf(item) << " went";
        if (item.value) {
            EXPECT_EQ(DataOf(item.root, item.key, *item.value), before[i]) << LogLineOf(item);
        }
        const std::string kind = item.value ? "Registry value: " : "Registry key: ";
        const std::string named = kind + LogLineOf(item).substr(LogLineOf(item).find("::") + 2) + "\r\n";
        EXPECT_NE(ReadBytes(report).find(named), std::string::npos) << named;
    }
}

// ---- a real installation: a UTF-8 log that names the uninstaller itself ----------

// A user's name with Kyrgyz letters that code page 1251 lacks: айгүл өң.
const std::wstring kKyrgyz = L"\x0430\x0439\x0433\x04AF\x043B \x04E9\x04A3";
constexpr const wchar_t* kMovedPattern = L"tdw*.tmp";

void WriteUtf8Log(const std::wstring& path, const std::vector<std::wstring>& lines)
{
    std::string text = "\xEF\xBB\xBF";
    for (const std::wstring& line : lines) text += win::WideToUtf8(line) + "\r\n";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string ReadBytesW(const std::wstring& path)
{
    std::string bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

bool ExistsW(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring TempFolder()
{
    wchar_t folder[MAX_PATH + 1];
    return std::wstring(folder, GetTempPathW(MAX_PATH + 1, folder));
}

// The files in the temporary folder that a moved program would be.
std::vector<std::wstring> MovedCandidates()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((TempFolder() + kMovedPattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(TempFolder() + found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// An installation as the setup leaves it, in a folder whose name holds Kyrgyz letters:
// a copy of tidewipe.exe, the widget (a helper program here, which an "Exec" line
// closes), a table, the uninstall entry's key and the log, which names them all and
// itself.
class TidewipeInstallation : public TidewipeTest {
protected:
    void SetUp() override
    {
        TidewipeTest::SetUp();
        before_ = MovedCandidates();
        ASSERT_TRUE(CreateDirectoryW(app_.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((app_ + L"\\" + kKyrgyz).c_str(), nullptr));
        ASSERT_TRUE(CopyFileW(win::AnsiToWide(ProgramFolder() + "\\tidewipe.exe").c_str(), program_.c_str(), FALSE));
        ASSERT_TRUE(
            CopyFileW(win::AnsiToWide(ProgramFolder() + "\\tidewipe_test_helper.exe").c_str(), widget_.c_str(), FALSE));
        const HANDLE table = CreateFileW(table_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(table);
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        RegSetValueExW(key, (L"Name " + kKyrgyz).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(L"x"), 4);
        RegCloseKey(key);
        WriteUtf8Log(log_, {
                               L"CreateDir::" + app_,
                               L"CreateFile::" + log_,
                               L"CreateFile::" + widget_,
                               L"CreateFile::" + program_,
                               L"CreateDir::" + app_ + L"\\" + kKyrgyz,
                               L"CreateFile::" + table_,
                               L"CreateRegKey::HKEY_CURRENT_USER\\" + key_,
                               L"Exec::\"" + widget_ + L"\" mark \"" + win::AnsiToWide(marker_) + L"\"",
                           });
    }
    void TearDown() override
    {
        for (const std::wstring& moved : Moved()) {
            DeleteFileW(moved.c_str());
            ForgetRestartOperationsUnder(win::WideToAnsi(moved));
        }
        SHDeleteKeyW(HKEY_CURRENT_USER, L"Software\\TidewipeE2E");
        TidewipeTest::TearDown();
    }

    // The files that appeared in the temporary folder since the test began.
    std::vector<std::wstring> Moved() const
    {
        std::vector<std::wstring> moved;
        for (const std::wstring& name : MovedCandidates())
            if (std::find(before_.begin(), before_.end(), name) == before_.end()) moved.push_back(name);
        return moved;
    }

    // Everything is gone, and the program's copy is whole in the temporary folder, to be
    // deleted when Windows restarts.
    void ExpectRemovedWithTheCopyInTemp()
    {
        EXPECT_FALSE(ExistsW(app_));
        HKEY key = nullptr;
        EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
        EXPECT_TRUE(Exists(marker_)) << "the widget was not closed";
        const std::vector<std::wstring> moved = Moved();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytesW(moved[0]), ReadBytes(ProgramFolder() + "\\tidewipe.exe"));
        bool asked = false;
        for (const std::string& path : DeletedAtRestart())
            if (win::AnsiToWide(path).ends_with(moved[0].substr(moved[0].rfind(L'\\')))) asked = true;
        EXPECT_TRUE(asked) << "no deletion at the next restart was asked for";
    }

    std::vector<std::wstring> before_;
    const std::wstring app_ = win::AnsiToWide(folder_.Path()) + L"\\Dayglass " + kKyrgyz;
    const std::wstring program_ = app_ + L"\\tidewipe.exe";
    const std::wstring widget_ = app_ + L"\\dayglass.exe";
    const std::wstring table_ = app_ + L"\\" + kKyrgyz + L"\\" + kKyrgyz + L".tbl";
    const std::wstring log_ = app_ + L"\\uninstall.log";
    const std::wstring key_ = L"Software\\TidewipeE2E\\Uninstall\\Dayglass " + kKyrgyz;
    const std::string marker_ = folder_ / "widget-closed.txt";
};

// Run from its own folder, as Apps & features runs it: the folder goes with everything
// in it, the program's own file included, and the exit code says everything is gone
// once the whole removal is over.
TEST_F(TidewipeInstallation, SilentRemovesItsOwnFolderAndEndsWithZero)
{
    Program program(program_, L" \"" + log_ + L"\" /S", app_);
    ASSERT_TRUE(program.WaitForExit(30000));
    EXPECT_EQ(program.ExitCode(), 0u);
    ExpectRemovedWithTheCopyInTemp();
}

TEST_F(TidewipeInstallation, TheWindowRemovesItsOwnFolderAndEndsOnTheSuccessPage)
{
    Program program(program_, L" \"" + log_ + L"\"", app_);
    const HWND window = program.WaitForWindow(kTitle);
    ASSERT_TRUE(window);
    Click(VisibleChild(window, L"Button", L"&OK"));
    ASSERT_TRUE(WaitUntil([&] { return Shows(window, kDone1); }));
    EXPECT_EQ(VisibleTexts(window, L"Edit"), std::vector<std::wstring>{});
    ExpectRemovedWithTheCopyInTemp();
    Click(VisibleChild(window, L"Button", L"&Close"));
    ASSERT_TRUE(program.WaitForExit(10000));
    EXPECT_EQ(program.ExitCode(), 0u);
}

// What stays of a UTF-8 log is reported in UTF-8, Kyrgyz letters whole, to a report
// whose own path holds them.
TEST_F(TidewipeInstallation, SilentReportsWhatStayedWithItsLettersWhole)
{
    const std::wstring userFile = app_ + L"\\" + kKyrgyz + L"\\user " + kKyrgyz + L".txt";
    CloseHandle(CreateFileW(userFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const std::wstring report = win::AnsiToWide(folder_.Path()) + L"\\" + kKyrgyz + L".txt";
    Program program(program_, L" \"" + log_ + L"\" /S \"/LOG=" + report + L"\"", app_);
    ASSERT_TRUE(program.WaitForExit(30000));
    EXPECT_EQ(program.ExitCode(), 1u);
    EXPECT_EQ(ReadBytesW(report),
              win::WideToUtf8(L"Directory: " + app_ + L"\\" + kKyrgyz + L"\r\nDirectory: " + app_ + L"\r\n"));
    EXPECT_TRUE(ExistsW(userFile));
    EXPECT_FALSE(ExistsW(program_));
}

}  // namespace
}  // namespace tidewipe_test
