// The uninstaller's window and worker in one process under Wine: the test program
// starts itself again with a log as its first argument (which the window and the
// worker read, as in the real program), clicks OK, repaints the window all through
// the walk, and writes what the "Done" page shows and the process's resource figures
// before and after the walk into a report that the test then judges.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "resource_meter.h"
#include "scratch.h"
#include "tidewipe_main.h"
#include "win/application.h"

namespace {

using namespace tidewipe_test;

constexpr const char* kWalkSwitch = "--walk";

// ---- the walk, in the started process ---------------------------------------

std::string deniedKey;  // a key below HKEY_CURRENT_USER that the user may not delete; empty: none

bool IsAtOrBelow(const std::string& keyPath, const std::string& key)
{
    std::string path = keyPath;
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path.size() >= key.size() && _strnicmp(path.c_str(), key.c_str(), key.size()) == 0 &&
           (path.size() == key.size() || path[key.size()] == '\\');
}

// The system's removals, except that a key the user lacks the right to delete stays
// with everything in it, as the registry answers when it enforces its permissions.
class DenyingActions final : public tidewipe::RemovalActions {
public:
    tidewipe::Removal RemoveDir(const std::string& path) override { return system_->RemoveDir(path); }
    tidewipe::Removal RemoveFile(const std::string& path) override { return system_->RemoveFile(path); }
    bool RemoveKey(tidewipe::RootKey root, const std::string& keyPath) override
    {
        if (Denied(root, keyPath)) return false;
        return system_->RemoveKey(root, keyPath);
    }
    bool RemoveValue(tidewipe::RootKey root, const std::string& keyPath, const std::string& valueName) override
    {
        if (Denied(root, keyPath)) return false;
        return system_->RemoveValue(root, keyPath, valueName);
    }
    void UnregisterDLL(const std::string& dllPath) override { system_->UnregisterDLL(dllPath); }
    void RunAndWait(const std::string& commandLine) override { system_->RunAndWait(commandLine); }

private:
    static bool Denied(tidewipe::RootKey root, const std::string& keyPath)
    {
        return root == tidewipe::RootKey::CurrentUser && IsAtOrBelow(keyPath, deniedKey);
    }
    std::unique_ptr<tidewipe::RemovalActions> system_ = SystemActions();
};

class TWalkedForm : public TMainForm {
public:
    TWalkedForm() : TMainForm([]() -> std::unique_ptr<tidewipe::RemovalActions> { return std::make_unique<DenyingActions>(); }) {}
};

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Line ends inside a text are written as "|", so that every figure stays on its line.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (char c : text)
        if (c == '\r') continue;
        else line += c == '\n' ? '|' : c;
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

void Write(std::ostream& report, const char* name, const ResourceFigures& figures)
{
    report << name << ".handles=" << figures.kernelHandles << "\n"
           << name << ".windows=" << figures.windows << "\n"
           << name << ".heap=" << figures.heapBytes << "\n"
           << name << ".gdi=" << figures.gdiObjects << "\n"
           << name << ".user=" << figures.userObjects << "\n";
}

int Walk(const std::string& reportPath)
{
    win::TApplication application;
    application.Initialize();
    application.SetTitle(L"Quellmor");
    application.SetTaskbarButton(true);
    std::wstring errors;
    application.SetErrorBoxHandler([&](const std::wstring&, const std::wstring& text) { errors += text; });
    TWalkedForm* form = nullptr;
    application.CreateForm(form);
    MainForm = form;
    std::ofstream report(reportPath, std::ios::binary);
    report << "accepted=" << form->LogAccepted() << "\n";
    if (!form->LogAccepted()) return 0;
    form->Show();
    Pump(application, 300);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form->Hwnd(), GWL_EXSTYLE));
    report << "taskbar=" << ((exStyle & WS_EX_APPWINDOW) != 0) << "\n"
           << "icon=" << (SendMessageW(form->Hwnd(), WM_GETICON, ICON_BIG, 0) != 0) << "\n";

    const ResourceFigures before = MeasureResources();
    const ULONGLONG walkStart = GetTickCount64();
    form->Button2Click();
    long long repaints = 0;
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while ((form->Notebook.PageIndex() != 2 || form->WorkerRunning()) && GetTickCount64() < deadline) {
        RedrawWindow(form->Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ++repaints;
        application.ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    report << "walkms=" << GetTickCount64() - walkStart << "\n";
    Pump(application, 200);
    const ResourceFigures after = MeasureResources();

    report << "page=" << form->Notebook.PageIndex() << "\n"
           << "progress=" << form->ProgressBar.Position() << "\n"
           << "repaints=" << repaints << "\n"
           << "label5=" << Utf8(form->Label5.Text()) << "\n"
           << "label6=" << Utf8(form->Label6.Text()) << "\n"
           << "list=" << OneLine(Utf8(VisibleEditText(form->Hwnd()))) << "\n"
           << "errors=" << OneLine(Utf8(errors)) << "\n";
    Write(report, "before", before);
    Write(report, "after", after);
    return 0;
}

// ---- the tests ----------------------------------------------------------------

using Report = std::map<std::string, std::string>;

long long Figure(const Report& report, const std::string& name)
{
    const auto found = report.find(name);
    return found == report.end() ? -1 : std::stoll(found->second);
}

// Starts this program on the log, with the key whose removal is denied, and reads its report.
Report RunWalk(const std::string& log, const std::string& folder, const std::string& denied = {})
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string reportPath = folder + "\\walk-report.txt";
    std::string commandLine = "\"" + std::string(self) + "\" \"" + log + "\" " + kWalkSwitch + " \"" + reportPath + "\"";
    if (!denied.empty()) commandLine += " \"" + denied + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &info))
        return {};
    if (WaitForSingleObject(info.hProcess, 90000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    Report report;
    std::ifstream in(reportPath, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find('=');
        if (at != std::string::npos) report[line.substr(0, at)] = line.substr(at + 1);
    }
    return report;
}

std::string WriteLog(const std::string& path, const std::string& text)
{
    WriteFile(path, text);
    return path;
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
    const std::string log = WriteLog(folder_ / "uninstall.log",
                                     "CreateFile::" + file + "\r\n"
                                     "CreateRegKey::HKEY_CURRENT_USER\\" + key + "\\Open\r\n"
                                     "CreateRegKey::HKEY_CURRENT_USER\\" + key + "\\Guarded\r\n"
                                     "CreateRegValue::HKEY_CURRENT_USER\\" + key + "\\Guarded\\Size\r\n");

    const Report report = RunWalk(log, folder_.Path(), key + "\\Guarded");
    ASSERT_EQ(Figure(report, "accepted"), 1);
    EXPECT_EQ(Figure(report, "page"), 2);
    EXPECT_EQ(Figure(report, "progress"), 100);
    EXPECT_EQ(report.at("label5"), "Quellmor could not remove everything. These items");
    EXPECT_EQ(report.at("label6"), "are still in place:");
    EXPECT_EQ(report.at("list"), "Registry value: HKEY_CURRENT_USER\\" + key + "\\Guarded\\Size|Registry key: HKEY_CURRENT_USER\\" +
                                     key + "\\Guarded");
    EXPECT_EQ(report.at("errors"), "");
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, key + "\\Guarded", "Size"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key + "\\Guarded\\Sub"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key + "\\Open"));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, key + "\\Bystander"));
    EXPECT_FALSE(Exists(file));
    EXPECT_TRUE(Exists(log));
}

// The program's taskbar button is the window's own, with the program's icon.
TEST_F(TidewipeWindow, TheWindowCarriesTheTaskbarButtonWithTheProgramsIcon)
{
    const Report report = RunWalk(WriteLog(folder_ / "uninstall.log", "; nothing\r\n"), folder_.Path());
    ASSERT_EQ(Figure(report, "accepted"), 1);
    EXPECT_EQ(Figure(report, "taskbar"), 1);
    EXPECT_EQ(Figure(report, "icon"), 1);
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
        add(lines % 2 ? "Unknown::" + std::to_string(lines) : "CreateDir::" + (folder_ / "gone") + std::to_string(lines));
    const std::string log = WriteLog(folder_ / "uninstall.log", text);

    const Report report = RunWalk(log, folder_.Path());
    ASSERT_EQ(Figure(report, "accepted"), 1);
    EXPECT_EQ(Figure(report, "page"), 2);
    EXPECT_EQ(Figure(report, "progress"), 100);
    EXPECT_EQ(report.at("list"), "File: " + readOnly);
    EXPECT_FALSE(Exists(folder_ / "d0"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(kKey) + "\\K0"));
    // The window was repainted all through the walk.
    EXPECT_GE(Figure(report, "repaints"), 50);

    std::printf("walk: %lld ms, repaints: %lld\n", Figure(report, "walkms"), Figure(report, "repaints"));
    for (const char* figure : {"handles", "windows", "heap", "gdi", "user"})
        std::printf("%s: before %lld, after %lld\n", figure, Figure(report, std::string("before.") + figure),
                    Figure(report, std::string("after.") + figure));
    // What the walk may leave: the worker object with its thread handle, and on the
    // "Done" page the list of what stayed. A leak of one handle, window or block per
    // line or per repaint would exceed these by far.
    EXPECT_LE(Figure(report, "after.handles"), Figure(report, "before.handles") + 4);
    EXPECT_LE(Figure(report, "after.windows"), Figure(report, "before.windows") + 1);
    EXPECT_LE(Figure(report, "after.heap"), Figure(report, "before.heap") + 16LL * 1024);
    EXPECT_LE(Figure(report, "after.gdi"), Figure(report, "before.gdi") + 8);
    EXPECT_LE(Figure(report, "after.user"), Figure(report, "before.user") + 8);
}

}  // namespace

int main(int argc, char** argv)
{
    // Started by a test above: the log is the first argument, as for the uninstaller.
    if (argc >= 4 && std::string(argv[2]) == kWalkSwitch) {
        if (argc >= 5) deniedKey = argv[4];
        return Walk(argv[3]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
