// The platform pieces that the uninstaller reads its log with.
#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "scratch.h"
#include "win/ansi.h"
#include "win/command_line.h"
#include "win/file_identity.h"
#include "win/message_dialog.h"
#include "win/string_list_file.h"
#include "win/thread.h"

#include <atomic>
#include <memory>

namespace {

using namespace tidewipe_test;
using win::AnsiToWide;

TEST(LoadFromFile, CutsTheFilesBytesIntoLines)
{
    ScratchFolder folder;
    const std::string log = folder / "uninstall.log";
    // The count of 37 keeps the null, the 34th byte, and three bytes after it; without a count the
    // string would end before the null. A lone \r and a lone \n each end a line, so the \r right
    // after the \n gives the empty third line, and nothing from the null on may show up.
    WriteFile(log, std::string("CreateDir::a\rCreateFile::b\n\r\xE9t\xE9\r\n\0CreateDir::hidden\r\n", 37));
    rtl::TStringList lines;
    // Loading must replace what the list held, so this line may not survive.
    lines.Add("replaced");
    EXPECT_EQ(win::LoadFromFile(lines, AnsiToWide(log)), rtl::TextEncoding::Ansi);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"CreateDir::a", "CreateFile::b", "", "\xE9t\xE9"}));
}

// A log that begins with the UTF-8 mark is UTF-8: the mark belongs to no line. The
// log's own name may hold letters beyond the ANSI code page.
TEST(LoadFromFile, TakesTheUtf8MarkOffAndSaysSo)
{
    ScratchFolder folder;
    // The name is put together as wide text, because the folder's own / operator works with narrow
    // strings.
    const std::wstring log = AnsiToWide(folder.Path()) + L"\\\x04AF\x04E9\x04A3.log";  // үөң.log
    // The literal is split after the mark because the C of CreateDir is a hex digit and would be
    // read as part of the \xBF escape.
    const std::string text = "\xEF\xBB\xBF"
                             "CreateDir::C:\\\xD2\xAF\r\nExec::x\r\n";
    const HANDLE file =
        CreateFileW(log.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    EXPECT_TRUE(win::FileExists(log));
    rtl::TStringList lines;
    EXPECT_EQ(win::LoadFromFile(lines, log), rtl::TextEncoding::Utf8);
    // The letter stays as its two UTF-8 bytes; it is not converted to the code page.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"CreateDir::C:\\\xD2\xAF", "Exec::x"}));
    DeleteFileW(log.c_str());
}

TEST(LoadFromFile, RaisesTheFileErrorWhenTheFileCannotBeOpened)
{
    ScratchFolder folder;
    rtl::TStringList lines;
    try {
        win::LoadFromFile(lines, AnsiToWide(folder / "missing.log"));
        // Reached only when loading raised nothing, which would otherwise let the test pass
        // without a check.
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), ERROR_FILE_NOT_FOUND);
        EXPECT_NE(error.Message().find(L"missing.log"), std::wstring::npos);
    }
}

TEST(LoadFromFile, DeniesOthersWriteAccess)
{
    ScratchFolder folder;
    const std::string log = folder / "uninstall.log";
    WriteFile(log, "CreateDir::a\r\n");
    // A writer that is still at work: opening the file while denying writes must fail.
    const HANDLE writer = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The writer itself shares both reading and writing, so a refusal can only come from the
    // loader not sharing writes while a write handle is open.
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    rtl::TStringList lines;
    try {
        win::LoadFromFile(lines, AnsiToWide(log));
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), ERROR_SHARING_VIOLATION);
    }
    CloseHandle(writer);
    // The same file loads once the writer is closed, which shows that the open handle was what
    // stood in the way.
    win::LoadFromFile(lines, AnsiToWide(log));
    EXPECT_EQ(lines.Count(), 1);
}

}  // namespace

namespace {

// Notes the priority it runs at and then lets an exception leave Execute. The test reads
// priorityInside only after WaitFor, so the field needs no lock.
class ThrowingThread : public win::TThread {
public:
    ThrowingThread() : TThread(true) {}
    DWORD priorityInside = 0;

protected:
    void Execute() override
    {
        priorityInside = static_cast<DWORD>(GetThreadPriority(GetCurrentThread()));
        throw rtl::Exception(L"failed inside");
    }
};

TEST(TThread, KeepsWhatLeftExecuteAndRunsAtTheSetPriority)
{
    ThrowingThread thread;
    EXPECT_FALSE(thread.Finished());
    // Set before Resume, so that Execute already runs at this priority when it asks for it.
    thread.SetPriority(win::TThreadPriority::tpLower);
    thread.Resume();
    thread.WaitFor();
    ASSERT_TRUE(thread.Finished());
    // The priority is -1, held in a DWORD as 4294967295; the cast back to int restores the sign
    // for the comparison.
    EXPECT_EQ(static_cast<int>(thread.priorityInside), THREAD_PRIORITY_BELOW_NORMAL);
    // This must stop the test when it fails: rethrowing a null exception pointer is undefined.
    ASSERT_TRUE(thread.FatalException());
    try {
        std::rethrow_exception(thread.FatalException());
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), L"failed inside");
    }
}

TEST(TThread, AThreadNeverResumedEndsWithItsObjectWithoutRunning)
{
    // Declared before the threads that refer to it, so it outlives them both.
    std::atomic<int> runs{0};
    class CountingThread : public win::TThread {
    public:
        explicit CountingThread(std::atomic<int>& runs) : TThread(true), runs_(runs) {}

    protected:
        void Execute() override { ++runs_; }

    private:
        std::atomic<int>& runs_;
    };
    {
        // Goes out of scope without a Resume: the destructor has to end the waiting thread without
        // running Execute, and without hanging.
        CountingThread thread(runs);
    }
    EXPECT_EQ(runs.load(), 0);
    {
        // The counterpart: a resumed thread does count, so the 0 above is not just a counter that
        // fails to work.
        CountingThread thread(runs);
        thread.Resume();
        thread.WaitFor();
    }
    EXPECT_EQ(runs.load(), 1);
}

TEST(FileExists, NamesFilesOnDiskButNotDirectoriesOrDevices)
{
    tidewipe_test::ScratchFolder folder;
    tidewipe_test::WriteFile(folder / "a.log", "x");
    EXPECT_TRUE(win::FileExists(win::AnsiToWide(folder / "a.log")));
    EXPECT_FALSE(win::FileExists(win::AnsiToWide(folder.Path())));
    EXPECT_FALSE(win::FileExists(win::AnsiToWide(folder / "missing.log")));
    EXPECT_FALSE(win::FileExists(L""));
    for (const std::string& device :
         {std::string("NUL"), std::string("nul"), std::string("CON"), std::string("COM1"), std::string("\\\\.\\NUL"),
          folder / "NUL", folder / "NUL.txt", std::string("C:\\x\\NUL.txt"), folder / "CON.log"})
        EXPECT_FALSE(win::FileExists(win::AnsiToWide(device))) << device;
    // A file that another program holds open, even for writing, is still a file.
    const std::string held = folder / "held.log";
    tidewipe_test::WriteFile(held, "x");
    // With this handle open for writing, anyone who opens the file without sharing writes is
    // refused, so the answer may not hang on such an open.
    const HANDLE writer = CreateFileA(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(win::FileExists(win::AnsiToWide(held)));
    CloseHandle(writer);
}

// One file or directory has one identity, however its name is spelt; two have two.
TEST(IdentityOf, IsTheSameForEverySpellingOfOneName)
{
    tidewipe_test::ScratchFolder folder;
    const std::wstring app = win::AnsiToWide(folder.Path()) + L"\\Long Folder \x04AF";
    ASSERT_TRUE(CreateDirectoryW(app.c_str(), nullptr));
    const std::wstring program = app + L"\\tidewipe program.exe";
    // The result is not checked here; if the file was not made, the has_value check below stops
    // the test.
    CloseHandle(CreateFileW(program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    tidewipe_test::WriteFile(folder / "other.exe", "x");

    const auto identity = win::IdentityOf(program);
    // Without this check two empty results would compare equal and the spellings would seem to
    // match.
    ASSERT_TRUE(identity.has_value());
    wchar_t shortName[MAX_PATH];
    ASSERT_NE(GetShortPathNameW(program.c_str(), shortName, MAX_PATH), 0u);
    std::wstring upper = program;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    // The third spelling leaves the folder through .. and enters it again by its last name, which
    // rfind cuts out of app.
    for (const std::wstring& spelling :
         {upper, std::wstring(shortName),
          app + L"\\..\\" + app.substr(app.rfind(L'\\') + 1) + L"\\tidewipe program.exe"}) {
        SCOPED_TRACE(win::WideToUtf8(spelling));
        EXPECT_EQ(win::IdentityOf(spelling), identity);
    }
    EXPECT_NE(win::IdentityOf(folder / "other.exe"), identity);
    EXPECT_NE(win::IdentityOf(app), identity);
    // A closing backslash on a directory's name makes no difference to its identity.
    EXPECT_EQ(win::IdentityOf(app + L"\\"), win::IdentityOf(app));
    EXPECT_EQ(win::IdentityOf(folder / "missing.exe"), std::nullopt);
    DeleteFileW(program.c_str());
    RemoveDirectoryW(app.c_str());
}

}  // namespace

namespace {

// Carries the icon from the window callbacks to the test, as a hook procedure has no parameter for
// the caller's own data. The test clears it before each box and reads it after the box has closed.
HICON shownIcon = nullptr;

// Returning TRUE goes on to the next child window and FALSE ends the search, so the first static
// control of the icon type is the one taken.
BOOL CALLBACK TakeIcon(HWND child, LPARAM)
{
    wchar_t name[16];
    GetClassNameW(child, name, 16);
    // The control's type is a number in the low style bits, so they are masked out and compared
    // whole; other style bits may be set beside them.
    if (_wcsicmp(name, L"Static") != 0 || (GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    shownIcon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    return FALSE;
}

// Notes the icon of the box once it has set itself up, and closes the box.
LRESULT CALLBACK CloseBoxWhenReady(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // This kind of hook is called after the window has handled the message, so at WM_INITDIALOG
    // the icon is already in place.
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        EnumChildWindows(call->hwnd, &TakeIcon, 0);
        // Posted, not sent: the box takes it from its message queue after it has finished setting
        // up, and then closes as if OK had been pressed.
        PostMessageW(call->hwnd, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The box sounds the system's sound of an icon that its style names (a second sound
// after the caller's beep); an icon of its own it shows silently.
TEST(MessageDialog, ShowsTheSystemsIconOfItsTypeWithoutASoundOfItsOwn)
{
    const std::wstring caption = L"Error";
    const std::wstring text = L"No or invalid Uninstall Log specified!";
    struct Case {
        win::TMsgDlgType type;
        const wchar_t* icon;
    };
    for (const Case& c : {Case{win::TMsgDlgType::mtError, IDI_ERROR}, Case{win::TMsgDlgType::mtWarning, IDI_WARNING},
                          Case{win::TMsgDlgType::mtInformation, IDI_INFORMATION},
                          Case{win::TMsgDlgType::mtConfirmation, IDI_QUESTION}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MSGBOXPARAMSW params = win::MessageDialogParams(nullptr, caption, text, c.type);
        EXPECT_EQ(params.dwStyle & MB_ICONMASK, static_cast<DWORD>(MB_USERICON));
        EXPECT_EQ(params.dwStyle & MB_TYPEMASK, static_cast<DWORD>(MB_OK));
        EXPECT_EQ(params.hInstance, nullptr);
        // The IDI_ names are small numbers in the form of pointers, so they are compared as
        // pointers and may not be read as text.
        EXPECT_EQ(params.lpszIcon, c.icon);
        EXPECT_EQ(std::wstring(params.lpszCaption), caption);
        EXPECT_EQ(std::wstring(params.lpszText), text);

        // Shown, the box carries the system's icon.
        shownIcon = nullptr;
        // The hook covers this thread alone, which is the one that shows the box.
        const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &CloseBoxWhenReady, nullptr, GetCurrentThreadId());
        // Without the hook nothing would close the box, and the test would wait for a person to do
        // it.
        ASSERT_TRUE(hook);
        EXPECT_EQ(MessageBoxIndirectW(&params), IDOK);
        // Taken off before the next case, or its box would be handled by two hooks.
        UnhookWindowsHookEx(hook);
        // LoadIconW gives a shared handle for a system icon, so equal handles mean the same icon,
        // and it is not to be destroyed.
        EXPECT_EQ(shownIcon, LoadIconW(nullptr, c.icon));
    }
}

}  // namespace
