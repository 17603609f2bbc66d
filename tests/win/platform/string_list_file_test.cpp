// Loading a string list from a file: the bytes cut into lines, the UTF-8 mark, and the
// file's errors.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "scratch_folder.h"
#include "win/file_exists.h"
#include "win/handle.h"
#include "win/string_list_file.h"
#include "win/text_conversion.h"

namespace {

using testing_support::ScratchFolder;
using testing_support::WriteFile;
using win::AnsiToWide;

TEST(LoadFromFile, CutsTheFilesBytesIntoLines)
{
    ScratchFolder folder;
    const std::string log = folder / "uninstall.log";
    WriteFile(log, std::string("CreateDir::a\rCreateFile::b\n\r\xE9t\xE9\r\n\0CreateDir::hidden\r\n", 37));
    rtl::TStringList lines;
    lines.Add("replaced");
    EXPECT_EQ(win::LoadFromFile(lines, AnsiToWide(log)), rtl::TextEncoding::Ansi);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"CreateDir::a", "CreateFile::b", "", "\xE9t\xE9"}));
}

// A log that begins with the UTF-8 mark is UTF-8: the mark belongs to no line. The
// log's own name may hold letters beyond the ANSI code page.
TEST(LoadFromFile, TakesTheUtf8MarkOffAndSaysSo)
{
    ScratchFolder folder;
    const std::wstring log = AnsiToWide(folder.Path()) + L"\\\x04AF\x04E9\x04A3.log";  // үөң.log
    const std::string text = "\xEF\xBB\xBF"
                             "CreateDir::C:\\\xD2\xAF\r\nExec::x\r\n";
    WriteFile(log, text);
    EXPECT_TRUE(win::FileExists(log));
    rtl::TStringList lines;
    EXPECT_EQ(win::LoadFromFile(lines, log), rtl::TextEncoding::Utf8);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"CreateDir::C:\\\xD2\xAF", "Exec::x"}));
    DeleteFileW(log.c_str());
}

TEST(LoadFromFile, RaisesTheFileErrorWhenTheFileCannotBeOpened)
{
    ScratchFolder folder;
    rtl::TStringList lines;
    try {
        win::LoadFromFile(lines, AnsiToWide(folder / "missing.log"));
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
    win::UniqueFile writer(CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    rtl::TStringList lines;
    try {
        win::LoadFromFile(lines, AnsiToWide(log));
        ADD_FAILURE() << "no error";
    } catch (const rtl::EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), ERROR_SHARING_VIOLATION);
    }
    writer.reset();
    win::LoadFromFile(lines, AnsiToWide(log));
    EXPECT_EQ(lines.Count(), 1);
}

}  // namespace
