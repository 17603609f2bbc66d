// The platform pieces that the uninstaller reads its log with.
#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "scratch.h"
#include "win/command_line.h"
#include "win/string_list_file.h"
#include "win/thread.h"

#include <atomic>
#include <memory>

namespace {

using namespace tidewipe_test;

TEST(LoadFromFile, CutsTheFilesBytesIntoLines)
{
    ScratchFolder folder;
    const std::string log = folder / "uninstall.log";
    WriteFile(log, std::string("CreateDir::a\rCreateFile::b\n\r\xE9t\xE9\r\n\0CreateDir::hidden\r\n", 37));
    rtl::TStringList lines;
    lines.Add("replaced");
    win::LoadFromFile(lines, log);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"CreateDir::a", "CreateFile::b", "", "\xE9t\xE9"}));
}

TEST(LoadFromFile, RaisesTheFileErrorWhenTheFileCannotBeOpened)
{
    ScratchFolder folder;
    rtl::TStringList lines;
    try {
        win::LoadFromFile(lines, folder / "missing.log");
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
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    rtl::TStringList lines;
    try {
        win::LoadFromFile(lines, log);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), ERROR_SHARING_VIOLATION);
    }
    CloseHandle(writer);
    win::LoadFromFile(lines, log);
    EXPECT_EQ(lines.Count(), 1);
}

}  // namespace

namespace {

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
    thread.SetPriority(win::TThreadPriority::tpLower);
    thread.Resume();
    thread.WaitFor();
    ASSERT_TRUE(thread.Finished());
    EXPECT_EQ(static_cast<int>(thread.priorityInside), THREAD_PRIORITY_BELOW_NORMAL);
    ASSERT_TRUE(thread.FatalException());
    try {
        std::rethrow_exception(thread.FatalException());
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), L"failed inside");
    }
}

TEST(TThread, AThreadNeverResumedEndsWithItsObjectWithoutRunning)
{
    std::atomic<int> runs{0};
    class CountingThread : public win::TThread {
    public:
        explicit CountingThread(std::atomic<int>& runs) : TThread(true), runs_(runs) {}

    protected:
        void Execute() override { ++runs_; }

    private:
        std::atomic<int>& runs_;
    };
    { CountingThread thread(runs); }
    EXPECT_EQ(runs.load(), 0);
    {
        CountingThread thread(runs);
        thread.Resume();
        thread.WaitFor();
    }
    EXPECT_EQ(runs.load(), 1);
}

TEST(FileExists, NamesFilesButNotDirectories)
{
    tidewipe_test::ScratchFolder folder;
    tidewipe_test::WriteFile(folder / "a.log", "x");
    EXPECT_TRUE(win::FileExists(folder / "a.log"));
    EXPECT_FALSE(win::FileExists(folder.Path()));
    EXPECT_FALSE(win::FileExists(folder / "missing.log"));
    EXPECT_FALSE(win::FileExists(""));
}

}  // namespace
