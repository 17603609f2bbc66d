// Text files against the real file system: the error codes and messages that users
// see, and the table files' byte format.
#include <windows.h>
#include <gtest/gtest.h>

#include "rtl/exceptions.h"
#include "scratch_folder.h"
#include "win/handle.h"
#include "win/text_file.h"

namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteFile;

// Runs f and hands back a copy of the EInOutError it raised, so a test can check code and message
// after the handler has ended. An exception of another type passes through and fails the test.
template <class F>
rtl::EInOutError CaptureInOutError(F&& f)
{
    try {
        f();
    } catch (const rtl::EInOutError& e) {
        return e;
    }
    // If f raises nothing, the test is marked as failed but goes on; the code 0 returned here
    // matches none of the codes that the callers expect.
    ADD_FAILURE() << "no EInOutError";
    return rtl::EInOutError(0, L"");
}

TEST(TextFile, OpenFailuresCarryTheSystemCodeAndItsMessage)
{
    ScratchDir dir;
    // A directory takes the name of a table file, so that opening it as a file is refused.
    CreateDirectoryW(L"new2010.tbl", nullptr);

    auto missing = CaptureInOutError([] { win::TextFile::OpenRead(L"diff.tbl"); });
    EXPECT_EQ(missing.ErrorCode(), 2);
    EXPECT_EQ(missing.Message(), L"The specified file was not found");

    // A missing folder on the way gives 3 rather than 2, and the message then names the path.
    auto noDir = CaptureInOutError([] { win::TextFile::OpenRead(L"nowhere\\diff.tbl"); });
    EXPECT_EQ(noDir.ErrorCode(), 3);
    EXPECT_EQ(noDir.Message(), L"Invalid file name - nowhere\\diff.tbl");

    auto isDir = CaptureInOutError([] { win::TextFile::OpenRead(L"new2010.tbl"); });
    EXPECT_EQ(isDir.ErrorCode(), 5);
    EXPECT_EQ(isDir.Message(), L"File access denied");

    auto isDirWrite = CaptureInOutError([] { win::TextFile::OpenWrite(L"new2010.tbl"); });
    EXPECT_EQ(isDirWrite.ErrorCode(), 5);
}

TEST(TextFile, AFileHeldWithoutSharingGivesError32)
{
    ScratchDir dir;
    WriteFile(L"reagion.tbl", "x\r\n");
    // Share mode 0 refuses every other open of the file for as long as this handle lives.
    win::UniqueFile held(CreateFileW(L"reagion.tbl", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    auto e = CaptureInOutError([] { win::TextFile::OpenRead(L"reagion.tbl"); });
    held.reset();
    EXPECT_EQ(e.ErrorCode(), 32);
    // This code gets no wording of its own: the message is just the number.
    EXPECT_EQ(e.Message(), L"I/O error 32");
}

TEST(TextFile, AReadOnlyFileIsNotOverwritten)
{
    ScratchDir dir;
    WriteFile(L"diff.tbl", "5\r\nOld\r\n");
    SetFileAttributesW(L"diff.tbl", FILE_ATTRIBUTE_READONLY);
    auto e = CaptureInOutError([] { win::TextFile::OpenWrite(L"diff.tbl"); });
    EXPECT_EQ(e.ErrorCode(), 5);
    // Windows does not delete a read-only file, so the attribute is taken off before the scratch
    // folder goes.
    SetFileAttributesW(L"diff.tbl", FILE_ATTRIBUTE_NORMAL);
    // The old bytes are all there: the refused open did not empty the file.
    EXPECT_EQ(ReadBytes(L"diff.tbl"), "5\r\nOld\r\n");
}

TEST(TextFile, WritesAnsiLinesWithCrLfAndReadsThemBack)
{
    ASSERT_EQ(GetACP(), 1251u) << "the tests run with the Russian ANSI code page (LANG=ru_RU.UTF-8)";
    ScratchDir dir;
    {
        auto file = win::TextFile::OpenWrite(L"diff.tbl");
        file.WriteLine(L"-7");
        file.WriteLine(L"Город Б");
        file.WriteLine(L"Өзгөн");  // not in code page 1251: the default character stands in
        file.Close();
    }
    // Each Cyrillic letter of the code page is one byte, so the third line is ?, E7, E3, ?, ED:
    // both letters that the page lacks became question marks.
    EXPECT_EQ(ReadBytes(L"diff.tbl"), "-7\r\n\xC3\xEE\xF0\xEE\xE4 \xC1\r\n?\xE7\xE3?\xED\r\n");

    auto file = win::TextFile::OpenRead(L"diff.tbl");
    EXPECT_EQ(file.ReadLine(), L"-7");
    EXPECT_EQ(file.ReadLine(), L"Город Б");
    EXPECT_FALSE(file.Eof());
    // The third line is read only to reach the end, where Eof turns true; a further read gives an
    // empty line and raises nothing.
    file.ReadLine();
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.ReadLine(), L"");
    file.Close();
}

TEST(TextFile, OthersMayReadButNotWriteAnOpenFile)
{
    ScratchDir dir;
    WriteFile(L"new2010.tbl", "a\r\n");
    auto file = win::TextFile::OpenRead(L"new2010.tbl");
    // Both handles offer to share reading and writing, so a refusal can come only from the sharing
    // that the open text file allows.
    const win::UniqueFile reader(CreateFileW(L"new2010.tbl", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    const win::UniqueFile writer(CreateFileW(L"new2010.tbl", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(reader);
    EXPECT_FALSE(writer);
    file.Close();
}

}  // namespace
