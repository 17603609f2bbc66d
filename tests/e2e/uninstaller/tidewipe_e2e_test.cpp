// tidewipe as a person uses it, under Wine and the run's display.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "scratch.h"
#include "win/ansi.h"
#include "win/process.h"

namespace tidewipe_test {
namespace {

const std::wstring kTitle = L"Quellmor";
const std::wstring kQuestion = L"Are you sure you want to remove the selected";
const std::wstring kWorking = L"Please wait, Quellmor is now performing";
const std::wstring kDone1 = L"Quellmor successfully removed the";
const std::wstring kDone2 = L"selected Application.";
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
std::wstring AnswerMessageBox(Program& program, const std::wstring& caption)
{
    const HWND box = program.WaitForWindow(caption, L"#32770");
    if (!box) return L"(no box)";
    std::wstring text;
    for (const std::wstring& shown : VisibleTexts(box, L"Static"))
        if (!shown.empty()) text = shown;
    PressKey(box, VK_RETURN);
    return text;
}

class TidewipeTest : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        DeleteTree(HKEY_CURRENT_USER, kKey);
        DeleteTree(HKEY_LOCAL_MACHINE, kKey);
        DeleteTree(HKEY_CURRENT_USER, "Software\\TidewipeTestDll");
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
    };
    for (const std::wstring& argument : arguments) {
        SCOPED_TRACE(std::string(argument.begin(), argument.end()));
        Program program(argument, folder_.Path());
        EXPECT_EQ(AnswerMessageBox(program, L"Error"), L"No or invalid Uninstall Log specified!");
        ASSERT_TRUE(program.WaitForExit(10000));
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_FALSE(program.HasVisibleWindow(kTitle));
    }
    EXPECT_TRUE(Exists(folder_ / "kept.txt"));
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
    const std::string log = WriteLog({"CreateDir::" + full, "CreateFile::" + gone, "CreateRegKey::HKEY_CURRENT_USER\\"});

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
    for (const std::string& file : {readOnly, cyrillicReadOnly}) SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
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

    EXPECT_EQ(VisibleTexts(window, L"Static"),
              (std::vector<std::wstring>{L"Quellmor could not remove everything. These items", L"are still in place:"}));
    const std::vector<std::wstring> lists = VisibleTexts(window, L"Edit");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], win::AnsiToWide("File: " + cyrillicReadOnly + "\r\nDirectory: " + modules + "\r\nFile: " + readOnly +
                                        "\r\nFile: " + locked + "\r\nDirectory: " + busy + "\r\nDirectory: " + app));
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
