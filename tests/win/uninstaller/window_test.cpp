// The uninstaller's window and worker in-process under Wine: the window is handed the
// log's path where the program takes its first argument, OK is clicked, the window is
// repainted all through the walk, and what the "Done" page shows and the process's
// resource figures before and after the walk are judged.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "resource_meter.h"
#include "scratch_folder.h"
#include "scratch_keys.h"
#include "system_removal_actions.h"
#include "tidewipe_main.h"
#include "win/application.h"
#include "win/handle.h"
#include "win/text_conversion.h"

namespace {

using namespace testing_support;
using namespace tidewipe_test;

bool IsAtOrBelow(const std::string& keyPath, const std::string& key)
{
    std::string path = keyPath;
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path.size() >= key.size() && _strnicmp(path.c_str(), key.c_str(), key.size()) == 0 &&
           (path.size() == key.size() || path[key.size()] == '\\');
}

// The system's removals, except that a key the user lacks the right to delete stays
// with everything in it, as the registry answers when it enforces its permissions.
class DenyingActions final : public tidewipe::SystemRemovalActions {
public:
    explicit DenyingActions(std::string deniedKey) : deniedKey_(std::move(deniedKey)) {}

    bool RemoveKey(tidewipe::RootKey root, const std::string& keyPath) override
    {
        if (Denied(root, keyPath)) return false;
        return SystemRemovalActions::RemoveKey(root, keyPath);
    }
    bool RemoveValue(tidewipe::RootKey root, const std::string& keyPath, const std::string& valueName) override
    {
        if (Denied(root, keyPath)) return false;
        return SystemRemovalActions::RemoveValue(root, keyPath, valueName);
    }

private:
    bool Denied(tidewipe::RootKey root, const std::string& keyPath) const
    {
        return !deniedKey_.empty() && root == tidewipe::RootKey::CurrentUser && IsAtOrBelow(keyPath, deniedKey_);
    }
    std::string deniedKey_;  // below HKEY_CURRENT_USER; empty: none
};

// What the next window is handed: the log as its first argument, and the key whose
// removal is denied. The application creates its forms without arguments.
std::wstring walkedLog;
std::string deniedKey;

class TWalkedForm : public tidewipe::TMainForm {
public:
    TWalkedForm()
        : TMainForm(
              []() -> std::unique_ptr<tidewipe::RemovalActions> { return std::make_unique<DenyingActions>(deniedKey); },
              [] { return walkedLog; })
    {
    }
};

// Line ends inside a text are written as "|", so that a list reads as one line.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (char c : text)
        if (c == '\r')
            continue;
        else
            line += c == '\n' ? '|' : c;
    return line;
}

BOOL CALLBACK TakeVisibleEditText(HWND child, LPARAM context)
{
    wchar_t name[16];
    GetClassNameW(child, name, 16);
    if (_wcsicmp(name, L"Edit") != 0 || !IsWindowVisible(child)) return TRUE;
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
    *reinterpret_cast<std::wstring*>(context) = text;
    return FALSE;
}

std::wstring VisibleEditText(HWND window)
{
    std::wstring found;
    EnumChildWindows(window, &TakeVisibleEditText, reinterpret_cast<LPARAM>(&found));
    return found;
}

void Pump(win::TApplication& application, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        application.ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount64() < end);
}

// What the window showed of one walk, and the process's figures around it.
struct Walked {
    bool accepted = false;
    bool taskbar = false;
    bool icon = false;
    int page = -1;
    int progress = -1;
    long long repaints = 0;
    unsigned long long walkMs = 0;
    std::string label5;
    std::string label6;
    std::string list;  // the list of what stayed, its lines joined by "|"
    std::string errors;
    ResourceFigures before;
    ResourceFigures after;
};

// A window of the uninstaller over the log, as the program shows it: OK clicked, and
// repainted until its "Done" page shows and its worker has ended.
Walked Walk(const std::wstring& log, const std::string& denied = {})
{
    walkedLog = log;
    deniedKey = denied;
    Walked walked;
    win::TApplication application;
    application.Initialize();
    application.SetTitle(L"Quellmor");
    application.SetTaskbarButton(true);
    std::wstring errors;
    application.SetErrorBoxHandler([&](const std::wstring&, const std::wstring& text) { errors += text; });
    TWalkedForm* form = nullptr;
    application.CreateForm(form);
    tidewipe::MainForm = form;
    walked.accepted = form->LogAccepted();
    if (!walked.accepted) return walked;
    form->Show();
    Pump(application, 300);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form->Hwnd(), GWL_EXSTYLE));
    walked.taskbar = (exStyle & WS_EX_APPWINDOW) != 0;
    walked.icon = SendMessageW(form->Hwnd(), WM_GETICON, ICON_BIG, 0) != 0;

    walked.before = MeasureResources();
    const ULONGLONG walkStart = GetTickCount64();
    form->Button2Click();
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while ((form->Notebook.PageIndex() != 2 || form->WorkerRunning()) && GetTickCount64() < deadline) {
        RedrawWindow(form->Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ++walked.repaints;
        application.ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    walked.walkMs = GetTickCount64() - walkStart;
    Pump(application, 200);
    walked.after = MeasureResources();

    walked.page = form->Notebook.PageIndex();
    walked.progress = form->ProgressBar.Position();
    walked.label5 = win::WideToUtf8(form->Label5.Text());
    walked.label6 = win::WideToUtf8(form->Label6.Text());
    walked.list = OneLine(win::WideToUtf8(VisibleEditText(form->Hwnd())));
    walked.errors = OneLine(win::WideToUtf8(errors));
    tidewipe::MainForm = nullptr;
    return walked;
}

std::wstring WriteLog(const std::string& path, const std::string& text)
{
    WriteFile(path, text);
    return win::AnsiToWide(path);
}

constexpr const char* kKey = "Software\\TidewipeWindowTests";

class TidewipeWindow : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override { DeleteTree(HKEY_CURRENT_USER, kKey); }
    ScratchFolder folder_;
};

TEST_F(TidewipeWindow, AKeyTheUserMayNotDeleteIsNamedOnTheLastPage)
{
    const std::string key = kKey;
    SetValue(HKEY_CURRENT_USER, key + "\\Guarded", "Size", "1");
    CreateKey(HKEY_CURRENT_USER, key + "\\Guarded\\Sub");
    SetValue(HKEY_CURRENT_USER, key + "\\Open", "Size", "1");
    CreateKey(HKEY_CURRENT_USER, key + "\\Bystander");
    const std::string file = folder_ / "app.exe";
    WriteFile(file, "x");
    const std::wstring log = WriteLog(folder_ / "uninstall.log", "CreateFile::" + file +
                                                                     "\r\n"
                                                                     "CreateRegKey::HKEY_CURRENT_USER\\" +
                                                                     key +
                                                                     "\\Open\r\n"
                                                                     "CreateRegKey::HKEY_CURRENT_USER\\" +
                                                                     key +
                                                                     "\\Guarded\r\n"
                                                                     "CreateRegValue::HKEY_CURRENT_USER\\" +
                                                                     key + "\\Guarded\\Size\r\n");

    const Walked walked = Walk(log, key + "\\Guarded");
    ASSERT_TRUE(walked.accepted);
    EXPECT_EQ(walked.page, 2);
    EXPECT_EQ(walked.progress, 100);
    EXPECT_EQ(walked.label5, "Quellmor could not remove everything. These items");
    EXPECT_EQ(walked.label6, "are still in place:");
    EXPECT_EQ(walked.list, "Registry value: HKEY_CURRENT_USER\\" + key +
                               "\\Guarded\\Size|Registry key: HKEY_CURRENT_USER\\" + key + "\\Guarded");
    EXPECT_EQ(walked.errors, "");
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, key + "\\Guarded", "Size"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key + "\\Guarded\\Sub"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key + "\\Open"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key + "\\Bystander"));
    EXPECT_FALSE(Exists(file));
    EXPECT_TRUE(Exists(folder_ / "uninstall.log"));
}

// A UTF-8 log's names show whole on the last page, letters beyond the ANSI code page
// (Kyrgyz ү, ө, ң) included; a line that is not well-formed UTF-8 is named as stayed,
// with a replacement character for its malformed byte.
TEST_F(TidewipeWindow, AUtf8LogsLeftoversShowWholeOnTheLastPage)
{
    const std::wstring folder = win::AnsiToWide(folder_.Path());
    const std::wstring full = folder + L"\\\x0422\x04AF\x0440\x043A \x04E9\x04A3";  // Түрк өң
    const std::wstring gone = folder + L"\\\x043A\x04AF\x043D.tbl";                 // күн.tbl
    ASSERT_TRUE(CreateDirectoryW(full.c_str(), nullptr));
    for (const std::wstring& file : {full + L"\\user data.txt", gone})
        ASSERT_TRUE(win::UniqueFile(
            CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    const std::wstring log =
        WriteLog(folder_ / "uninstall.log", "\xEF\xBB\xBF"
                                            "CreateDir::" +
                                                win::WideToUtf8(full) + "\r\nCreateFile::" + win::WideToUtf8(gone) +
                                                "\r\nCreateFile::C:\\\xD2x\r\n");

    const Walked walked = Walk(log);
    ASSERT_TRUE(walked.accepted);
    EXPECT_EQ(walked.page, 2);
    EXPECT_EQ(walked.list, "File: C:\\\xEF\xBF\xBDx|Directory: " + win::WideToUtf8(full));
    EXPECT_EQ(GetFileAttributesW(gone.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW((full + L"\\user data.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The program's taskbar button is the window's own, with the program's icon.
TEST_F(TidewipeWindow, TheWindowCarriesTheTaskbarButtonWithTheProgramsIcon)
{
    const Walked walked = Walk(WriteLog(folder_ / "uninstall.log", "; nothing\r\n"));
    ASSERT_TRUE(walked.accepted);
    EXPECT_TRUE(walked.taskbar);
    EXPECT_TRUE(walked.icon);
}

// 10,000 lines: 500 files in 10 folders, 500 registry values in 10 keys, a read-only
// file that stays, and comments and entries of things already gone in between.
TEST_F(TidewipeWindow, TenThousandLinesWalkedWhileTheWindowRepaintsLeaveTheResourcesAsTheyWere)
{
    constexpr int kLines = 10000;
    std::string text;
    int lines = 0;
    auto add = [&](const std::string& line) {
        text += line + "\r\n";
        ++lines;
    };
    for (int d = 0; d < 10; ++d) {
        const std::string directory = folder_ / ("d" + std::to_string(d));
        CreateDirectoryA(directory.c_str(), nullptr);
        add("CreateDir::" + directory);
        for (int f = 0; f < 50; ++f) {
            const std::string file = directory + "\\f" + std::to_string(f) + ".dat";
            WriteFile(file, "x");
            add("CreateFile::" + file);
            add(f % 2 ? "; installed " + file : "CreateFile::" + directory + "\\gone" + std::to_string(f) + ".dat");
        }
    }
    for (int k = 0; k < 10; ++k) {
        const std::string key = std::string(kKey) + "\\K" + std::to_string(k);
        add("CreateRegKey::HKEY_CURRENT_USER\\" + key);
        for (int v = 0; v < 50; ++v) {
            SetValue(HKEY_CURRENT_USER, key, "V" + std::to_string(v), "x");
            add("CreateRegValue::HKEY_CURRENT_USER\\" + key + "\\V" + std::to_string(v));
        }
    }
    const std::string readOnly = folder_ / "read-only.dat";
    WriteFile(readOnly, "x");
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    add("CreateFile::" + readOnly);
    while (lines < kLines)
        add(lines % 2 ? "Unknown::" + std::to_string(lines)
                      : "CreateDir::" + (folder_ / "gone") + std::to_string(lines));
    const std::wstring log = WriteLog(folder_ / "uninstall.log", text);

    const Walked walked = Walk(log);
    ASSERT_TRUE(walked.accepted);
    EXPECT_EQ(walked.page, 2);
    EXPECT_EQ(walked.progress, 100);
    EXPECT_EQ(walked.list, "File: " + readOnly);
    EXPECT_FALSE(Exists(folder_ / "d0"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(kKey) + "\\K0"));
    // The window was repainted all through the walk.
    EXPECT_GE(walked.repaints, 50);

    const ResourceFigures& before = walked.before;
    const ResourceFigures& after = walked.after;
    std::printf("walk: %llu ms, repaints: %lld\n", walked.walkMs, walked.repaints);
    std::printf("handles: before %lld, after %lld\nwindows: before %lld, after %lld\nheap: before %lld, after %lld\n"
                "gdi: before %lld, after %lld\nuser: before %lld, after %lld\n",
                before.kernelHandles, after.kernelHandles, before.windows, after.windows, before.heapBytes,
                after.heapBytes, before.gdiObjects, after.gdiObjects, before.userObjects, after.userObjects);
    // What the walk may leave: the worker object with its thread handle, and on the
    // "Done" page the list of what stayed. A leak of one handle, window or block per
    // line or per repaint would exceed these by far.
    EXPECT_LE(after.kernelHandles, before.kernelHandles + 4);
    EXPECT_LE(after.windows, before.windows + 1);
    EXPECT_LE(after.heapBytes, before.heapBytes + 16LL * 1024);
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 8);
    EXPECT_LE(after.userObjects, before.userObjects + 8);
}

}  // namespace
