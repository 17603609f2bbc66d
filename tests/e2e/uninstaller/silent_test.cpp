// tidewipe without a window ("/S"): its exit codes, its switches and the report of what
// stayed ("/LOG=").
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "scratch_folder.h"
#include "scratch_keys.h"
#include "tidewipe_e2e.h"
#include "win/text_conversion.h"

namespace tidewipe_test {
namespace {

using namespace testing_support;

class TidewipeSilent : public TidewipeTest {};

TEST_F(TidewipeSilent, SilentRemovesTheWholeInstallationWithoutAWindow)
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

TEST_F(TidewipeSilent, SilentEndsWithOneAndNamesWhatStayedInUtf8)
{
    // A name with a character beyond ASCII in the ANSI code page: the report holds it in UTF-8.
    const std::string full = FolderWithUsersFile("Daten \xE4");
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

TEST_F(TidewipeSilent, SilentRefusesABadArgumentWithTwoAndNoWindow)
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
        SCOPED_TRACE(win::WideToUtf8(argument));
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
TEST_F(TidewipeSilent, WithoutSilentTheReportSwitchIsPassedOver)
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

// A report that names the log itself, in any spelling, a device, or a file that cannot
// be made is refused before anything is removed: 2, and the log stays byte for byte.
TEST_F(TidewipeSilent, SilentRefusesAReportThatWouldDestroyTheLog)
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
TEST_F(TidewipeSilent, ARefusedRunReplacesTheReportWithWhyNothingWasRemoved)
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
TEST_F(TidewipeSilent, AnEmptyArgumentEndsNoScan)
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
TEST_F(TidewipeSilent, SilentWaitLeavesACommandThatNeverEndsRunning)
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

// A report inside a folder that the log removes, at any depth and by any name of the
// folder, is refused before anything is removed: the folder would take the report
// with it.
TEST_F(TidewipeSilent, SilentRefusesAReportInsideAFolderThatTheLogRemoves)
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

}  // namespace
}  // namespace tidewipe_test
