// One uninstaller per log at a time: while a run walks a log, another start for the same
// log, by any of its names, removes nothing and says why.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "driver.h"
#include "scratch_folder.h"
#include "tidewipe_e2e.h"

namespace tidewipe_test {
namespace {

using namespace testing_support;

class TidewipeOneRun : public TidewipeTest {
protected:
    void SetUp() override
    {
        TidewipeTest::SetUp();
        app_ = folder_ / "App";
        kept_ = app_ + "\\app.exe";
        release_ = folder_ / "release";
        ready_ = folder_ / "ready";
        CreateDirectoryA(app_.c_str(), nullptr);
        WriteFile(kept_, "x");
        // Walked from the last line: the first step marks that the run holds the log, the
        // second holds it there until the test releases it.
        const std::string helper = "\"" + ProgramFolder() + "\\tidewipe_test_helper.exe\"";
        log_ = WriteLog({
            "CreateDir::" + app_,
            "CreateFile::" + kept_,
            "Exec::" + helper + " hold \"" + release_ + "\"",
            "Exec::" + helper + " mark \"" + ready_ + "\"",
        });
    }
    // The held run goes on, whatever became of the test (the fixture's SetUp tears down
    // first, before there is anything to release).
    void TearDown() override
    {
        if (!release_.empty()) Release();
        TidewipeTest::TearDown();
    }

    void Release() const { WriteFile(release_, ""); }

    std::string app_;
    std::string kept_;
    std::string release_;
    std::string ready_;
    std::string log_;
};

// The second run ends at once with 2, its report says why, and the first removes
// everything once released. The log is free again when the first has ended.
TEST_F(TidewipeOneRun, ASecondSilentRunEndsWithTwoAndRemovesNothing)
{
    const std::string firstReport = folder_ / "first.txt";
    const std::string secondReport = folder_ / "second.txt";
    std::string upper = log_;
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    {
        Program first(L" \"" + Wide(log_) + L"\" /S \"/LOG=" + Wide(firstReport) + L"\"", folder_.Path());
        ASSERT_TRUE(WaitUntil([&] { return Exists(ready_); })) << "the first run did not start its walk";
        {
            Program second(L" \"" + Wide(upper) + L"\" /S \"/LOG=" + Wide(secondReport) + L"\"", folder_.Path());
            ASSERT_TRUE(second.WaitForExit(10000)) << "the second run walked the log";
            EXPECT_EQ(second.ExitCode(), 2u);
        }
        EXPECT_EQ(ReadBytes(secondReport),
                  "Nothing was removed: another uninstall of the log \"" + upper + "\" is running.\r\n");
        EXPECT_TRUE(Exists(kept_));
        Release();
        ASSERT_TRUE(first.WaitForExit(30000));
        EXPECT_EQ(first.ExitCode(), 0u);
    }
    EXPECT_EQ(ReadBytes(firstReport), "");
    EXPECT_FALSE(Exists(app_));

    Program again(L" \"" + Wide(log_) + L"\" /S \"/LOG=" + Wide(secondReport) + L"\"", folder_.Path());
    ASSERT_TRUE(again.WaitForExit(30000));
    EXPECT_EQ(again.ExitCode(), 0u);
    EXPECT_EQ(ReadBytes(secondReport), "");
}

// A start with the window shows a plain message instead of its question, and ends.
TEST_F(TidewipeOneRun, AStartWithTheWindowSaysThatAnotherIsRunning)
{
    Program first(L" \"" + Wide(log_) + L"\" /S", folder_.Path());
    ASSERT_TRUE(WaitUntil([&] { return Exists(ready_); })) << "the first run did not start its walk";
    {
        Program second(L" \"" + Wide(log_) + L"\"", folder_.Path());
        bool questionShown = true;
        EXPECT_EQ(AnswerMessageBox(second, kTitle,
                                   [&](HWND) {
                                       const HWND window = second.WaitForWindow(kTitle, TidewipeClass(L"Dialog"), 0);
                                       questionShown = window && Shows(window, kQuestion);
                                   }),
                  L"Another uninstall of this application is already running.");
        EXPECT_FALSE(questionShown) << "the window asked";
        ASSERT_TRUE(second.WaitForExit(10000));
        EXPECT_EQ(second.ExitCode(), 0u);
    }
    EXPECT_TRUE(Exists(kept_));
    Release();
    ASSERT_TRUE(first.WaitForExit(30000));
    EXPECT_EQ(first.ExitCode(), 0u);
    EXPECT_FALSE(Exists(app_));
}

}  // namespace
}  // namespace tidewipe_test
