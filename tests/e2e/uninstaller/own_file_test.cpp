// A real installation: a UTF-8 log that names the uninstaller's own file and its folder,
// with letters beyond the ANSI code page.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver.h"
#include "restart_operations.h"
#include "scratch_folder.h"
#include "tidewipe_e2e.h"
#include "win/handle.h"
#include "win/text_conversion.h"

namespace tidewipe_test {
namespace {

using namespace testing_support;

// A user's name with Kyrgyz letters that code page 1251 lacks: айгүл өң.
const std::wstring kKyrgyz = L"\x0430\x0439\x0433\x04AF\x043B \x04E9\x04A3";
constexpr const wchar_t* kMovedPattern = L"tdw*.tmp";

void WriteUtf8Log(const std::wstring& path, const std::vector<std::wstring>& lines)
{
    std::string text = "\xEF\xBB\xBF";
    for (const std::wstring& line : lines) text += win::WideToUtf8(line) + "\r\n";
    WriteFile(path, text);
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
    const win::UniqueFind search(FindFirstFileW((TempFolder() + kMovedPattern).c_str(), &found));
    if (!search) return names;
    do names.push_back(TempFolder() + found.cFileName);
    while (FindNextFileW(search.get(), &found));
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
        WriteFile(table_, "");
        win::UniqueKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(),
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key.get(), (L"Name " + kKyrgyz).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(L"x"), 4);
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
        EXPECT_FALSE(Exists(app_));
        HKEY key = nullptr;
        EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
        EXPECT_TRUE(Exists(marker_)) << "the widget was not closed";
        const std::vector<std::wstring> moved = Moved();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), ReadBytes(ProgramFolder() + "\\tidewipe.exe"));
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
    WriteFile(userFile, "");
    const std::wstring report = win::AnsiToWide(folder_.Path()) + L"\\" + kKyrgyz + L".txt";
    Program program(program_, L" \"" + log_ + L"\" /S \"/LOG=" + report + L"\"", app_);
    ASSERT_TRUE(program.WaitForExit(30000));
    EXPECT_EQ(program.ExitCode(), 1u);
    EXPECT_EQ(ReadBytes(report),
              win::WideToUtf8(L"Directory: " + app_ + L"\\" + kKyrgyz + L"\r\nDirectory: " + app_ + L"\r\n"));
    EXPECT_TRUE(Exists(userFile));
    EXPECT_FALSE(Exists(program_));
}

}  // namespace
}  // namespace tidewipe_test
