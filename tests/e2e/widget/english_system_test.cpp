// dayglass on an English system, whose ANSI code page (1252) holds no Cyrillic letter,
// with the tables that the setup writes: UTF-8 after the byte order mark. CTest runs
// this program under LANG=LC_ALL=en_US.UTF-8: Wine takes a process's ANSI code page
// from the Unix locale it starts under, and starts a Windows program's children under
// the parent's Unix environment, whatever Windows environment they are given.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dayglass_fixture.h"
#include "driver.h"
#include "rtl/utf8.h"
#include "win/text_conversion.h"

namespace {

using namespace e2e;

constexpr UINT kEnglishCodePage = 1252;

fs::path CodePageProbe()
{
    std::wstring path = L"Z:" + win::AnsiToWide(CODE_PAGE_PROBE_EXE);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

class DayglassOnAnEnglishSystem : public Dayglass {
protected:
    void SetUp() override
    {
        Dayglass::SetUp();
        WriteMarkedTable(dir_ / "new2010.tbl", {L"Расписание", DayFirst(-1) + L" 6:10 17:01",
                                                DayFirst(0) + L" 6:11 17:02", DayFirst(1) + L" 6:12 17:03"});
        WriteMarkedTable(dir_ / "reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Өзгөн", L"-20", L"Ош", L"-14"});
        WriteMarkedTable(dir_ / "diff.tbl", {L"-14", L"Ош"});
    }
};

TEST_F(DayglassOnAnEnglishSystem, RunsUnderCodePage1252)
{
    EXPECT_EQ(GetACP(), kEnglishCodePage);
    Program probe(CodePageProbe(), dir_);  // started as the widget is
    EXPECT_EQ(probe.WaitForExit(30s), kEnglishCodePage);
}

TEST_F(DayglassOnAnEnglishSystem, MarkedTablesShowCyrillicAndKyrgyzNames)
{
    ASSERT_EQ(GetACP(), kEnglishCodePage) << "CTest runs this program under LANG=LC_ALL=en_US.UTF-8";
    Start();
    HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    EXPECT_EQ(Label(widget, 8), L"Ош");
    EXPECT_EQ(Label(widget, 6), L"5:57");
    EXPECT_EQ(Label(widget, 7), L"16:48");

    ASSERT_TRUE(OpenMenu());
    Keys({VK_DOWN, VK_RIGHT});  // the region menu
    // Another process cannot read this Wine's menus (their handles are its own), so the
    // entry's name is seen where a choice puts it: diff.tbl and Label8.
    ASSERT_TRUE(WaitFor([&] { return WindowsOf(program_->Id(), kMenuClass, nullptr).size() == 2; }, 5s));
    Keys({VK_DOWN, VK_RETURN});  // the second region: Өзгөн
    const std::string ozgon = std::string(rtl::kUtf8ByteOrderMark) + "-20\r\n" + win::WideToUtf8(L"Өзгөн") + "\r\n";
    EXPECT_TRUE(WaitFor([&] { return ReadBytes(dir_ / "diff.tbl") == ozgon; }, 5s)) << ReadBytes(dir_ / "diff.tbl");
    EXPECT_TRUE(WaitFor([&] { return Label(widget, 8) == L"Өзгөн"; }, 2s));
    EXPECT_EQ(Label(widget, 6), L"5:51");
    EXPECT_EQ(Label(widget, 7), L"16:42");
}

#ifdef DAYGLASS_SETUP
// The setup installs its tables in UTF-8 on an English system too, and the widget that it
// installed reads the town's name from them in Cyrillic.
TEST_F(DayglassOnAnEnglishSystem, TheInstalledTownReadsInCyrillic)
{
    ASSERT_EQ(GetACP(), kEnglishCodePage) << "CTest runs this program under LANG=LC_ALL=en_US.UTF-8";
    const fs::path folder = dir_ / L"Installed";
    std::wstring setup = L"Z:" + win::AnsiToWide(DAYGLASS_SETUP);
    for (wchar_t& c : setup)
        if (c == L'/') c = L'\\';
    Program install(setup, dir_, L"/S /PLACE=Uzgen /D=" + folder.wstring());
    ASSERT_EQ(install.WaitForExit(60s), 0u) << install.Describe();
    const std::string current = ReadBytes(folder / "diff.tbl");
    EXPECT_EQ(current, std::string(rtl::kUtf8ByteOrderMark) + "0\r\n" + win::WideToUtf8(L"Узген") + "\r\n");

    // Today in the schedule, so that the widget shows.
    WriteMarkedTable(folder / "new2010.tbl", {DayFirst(0) + L" 6:11 17:02"});
    program_ = std::make_unique<Program>(folder / "dayglass.exe", folder);
    const HWND widget = Widget();
    ASSERT_NE(widget, nullptr) << program_->Describe();
    EXPECT_EQ(Label(widget, 8), L"Узген");
    program_.reset();

    wchar_t quiet[1024] = {};
    DWORD size = sizeof quiet;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dayglass",
                           L"QuietUninstallString", RRF_RT_REG_SZ, nullptr, quiet, &size),
              ERROR_SUCCESS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, quiet, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    const win::UniqueKernelHandle process(info.hProcess), thread(info.hThread);
    WaitForSingleObject(info.hProcess, 60000);
    EXPECT_FALSE(fs::exists(folder));
}
#endif

}  // namespace
