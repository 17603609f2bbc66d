// What Windows is left to delete when it next restarts: files in use and the folders
// that hold only them, and the exit code that says a restart is needed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "restart_operations.h"
#include "scratch_folder.h"
#include "started_process.h"
#include "tidewipe_e2e.h"
#include "win/handle.h"
#include "win/process.h"

namespace tidewipe_test {
namespace {

using namespace testing_support;

class TidewipeRestart : public TidewipeTest {};

// Wine's restart: "wineboot -r" carries out the prefix's pending file operations, as
// Windows does when it starts. It leaves running programs and services alone, so the
// other tests of the prefix are not disturbed. Returns false where there is no Wine.
bool RestartWine()
{
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) return false;
    const StartedProcess wineboot = StartProcess("\"" + win::SystemDirectory() + "\\wineboot.exe\" -r");
    return wineboot && WaitForSingleObject(wineboot.process.get(), 30000) == WAIT_OBJECT_0;
}

// A file held open without sharing goes at the next restart, and its directory with it:
// Windows is told so through its list of pending operations, and a silent run counts
// them as gone. Under Wine the restart itself is tried too.
TEST_F(TidewipeRestart, AFileInUseAndItsDirectoryAreDeletedAtTheNextRestart)
{
    const std::string app = folder_ / "App";
    CreateDirectoryA(app.c_str(), nullptr);
    const std::string held = app + "\\held.dll";
    WriteFile(held, "x");
    WriteFile(app + "\\app.exe", "x");
    const std::string log = WriteLog({"CreateDir::" + app, "CreateFile::" + held, "CreateFile::" + app + "\\app.exe"});
    const std::string report = folder_ / "report.txt";
    {
        win::UniqueFile holding(
            CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(holding);
        Program program(L" \"" + Wide(log) + L"\" /S \"/LOG=" + Wide(report) + L"\"", folder_.Path());
        EXPECT_TRUE(program.ExitsWithoutAWindow()) << "a window was shown";
        holding.reset();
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
TEST_F(TidewipeRestart, ARunningProgramGoesAtTheRestartAndTheRunEndsWith3010)
{
    const std::string app = folder_ / "App";
    CreateDirectoryA(app.c_str(), nullptr);
    const std::string running = app + "\\running.exe";
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\tidewipe_test_helper.exe").c_str(), running.c_str(), FALSE));
    const std::string release = folder_ / "release";
    const StartedProcess holder = StartProcess("\"" + running + "\" hold \"" + release + "\"");
    ASSERT_TRUE(holder);
    // The helper makes its mark without sharing it: it can go once the helper has let it go.
    ASSERT_TRUE(WaitUntil([&] { return Exists(running + ".ran") && DeleteFileA((running + ".ran").c_str()); }, 10000));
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
    WaitForSingleObject(holder.process.get(), 10000);

    if (!RestartWine()) GTEST_SKIP() << "no Wine to restart: the pending operations were checked, not carried out";
    EXPECT_FALSE(Exists(running));
    EXPECT_FALSE(Exists(app));
}

// Something that stayed for good wins over what goes at the restart.
TEST_F(TidewipeRestart, SomethingThatStayedWinsOverTheRestart)
{
    const std::string held = folder_ / "held.dll";
    WriteFile(held, "x");
    const std::string full = FolderWithUsersFile("Full");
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

// A folder that still holds other files is never left to the restart, even while a
// program works in it (Windows would not delete it then): it stays. One that holds
// only what goes at the restart goes with it.
TEST_F(TidewipeRestart, AFolderAProgramWorksInGoesAtTheRestartOnlyWhenNothingElseStaysInIt)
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
        std::string commandLine = "\"" + ProgramFolder() + "\\tidewipe_test_helper.exe\" occupy";
        for (const std::string* argument : {&held, &busy, &ready, &release}) {
            commandLine += " \"";
            commandLine += *argument;
            commandLine += '"';
        }
        const StartedProcess occupying = StartProcess(commandLine);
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
        WaitForSingleObject(occupying.process.get(), 10000);
        ForgetRestartOperationsUnder(folder_.Path());
        DeleteFileA(userFile.c_str());
        DeleteFileA(held.c_str());
        RemoveDirectoryA(busy.c_str());
        DeleteFileA(ready.c_str());
        DeleteFileA(release.c_str());
    }
}

}  // namespace
}  // namespace tidewipe_test
