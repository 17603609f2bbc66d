// tidewipe with its window, as a person uses it: the pages, the boxes, the buttons, the
// keyboard, and what each run leaves behind.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver.h"
#include "scratch_folder.h"
#include "scratch_keys.h"
#include "started_process.h"
#include "tidewipe_e2e.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/text_conversion.h"

namespace tidewipe_test {
namespace {

using namespace testing_support;

class TidewipeWindowE2E : public TidewipeTest {};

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

TEST_F(TidewipeWindowE2E, AnUnusableArgumentIsReportedAndNothingIsRemoved)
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
        SCOPED_TRACE(win::WideToUtf8(argument));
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
TEST_F(TidewipeWindowE2E, HasItsTaskbarButtonOnTheFirstPageAndBesideTheErrorBox)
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

TEST_F(TidewipeWindowE2E, CancelOnTheFirstPageRemovesNothing)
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

TEST_F(TidewipeWindowE2E, OkRemovesTheWholeInstallation)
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

TEST_F(TidewipeWindowE2E, ALogOfCommentsOrNothingEndsOnTheSuccessPage)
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

TEST_F(TidewipeWindowE2E, CancelDuringTheWorkEndsAtOnceAndLeavesTheRest)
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

TEST_F(TidewipeWindowE2E, WhatStayedIsNamedOnTheLastPage)
{
    const std::string full = FolderWithUsersFile("Full");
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
TEST_F(TidewipeWindowE2E, ALogThatNamesTheUsersSoftwareKeyLeavesItInPlace)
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
TEST_F(TidewipeWindowE2E, PathsOfSeveralHundredCharacters)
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
    ASSERT_TRUE(win::UniqueFile(
        CreateFileW(longFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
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

TEST_F(TidewipeWindowE2E, ALogGoneBeforeOkIsReportedOnceAndNothingMoves)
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
        EXPECT_NE(text.find(L"Cannot open file"), std::wstring::npos) << win::WideToUtf8(text);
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
        started_ = StartProcess(commandLine);
        if (started_)
            WaitUntil(
                [&] { return Exists(ready_) || WaitForSingleObject(started_.process.get(), 0) == WAIT_OBJECT_0; });
    }
    ~Occupier()
    {
        if (!started_) return;
        WriteFile(release_, "");
        WaitForSingleObject(started_.process.get(), 10000);
    }
    Occupier(const Occupier&) = delete;
    Occupier& operator=(const Occupier&) = delete;
    bool Holds() const { return Exists(ready_); }

private:
    std::string ready_;
    std::string release_;
    StartedProcess started_;
};

// What a user's machine throws at the uninstaller, in one log of 100,000 lines with a
// NUL byte in the middle: a file another program holds open without sharing, read-only
// files, a directory that is another program's current directory, a DLL in a folder
// with Cyrillic letters (code page 1251), and a program that does not exist.
TEST_F(TidewipeWindowE2E, FaultsOfTheMachineEndOnThePageOfWhatStayed)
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

}  // namespace
}  // namespace tidewipe_test
