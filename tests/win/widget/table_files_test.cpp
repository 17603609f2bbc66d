// The three table files in a scratch working directory.
#include <windows.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "faulty_files.h"
#include "rtl/exceptions.h"
#include "scratch_folder.h"
#include "table_files.h"
#include "win/handle.h"

namespace {

using testing_support::Exists;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteFile;

using Regions = std::vector<std::pair<std::wstring, std::wstring>>;

constexpr auto kAnsi = rtl::TextEncoding::Ansi;
constexpr auto kUtf8 = rtl::TextEncoding::Utf8;
const std::string kMark = "\xEF\xBB\xBF";
// Өзгөн in UTF-8: beyond code page 1251, whose tables hold no Ө.
const std::string kOzgonUtf8 = "\xD3\xA8\xD0\xB7\xD0\xB3\xD3\xA9\xD0\xBD";

// Today as the 15 December 2026 of a short date format that writes dd.MM.yyyy.
widget::TodaysLine OnTheFifteenth(std::wstring rendered = L"15.12.2026")
{
    return widget::TodaysLine(std::move(rendered), {2026, 12, 15, 0, 0, 0, 0});
}

Regions LoadRegions()
{
    Regions regions;
    widget::ReadRegions(
        [&](const std::wstring& name, const std::wstring& offset) { regions.emplace_back(name, offset); });
    return regions;
}

TEST(ScanSchedule, FirstMatchingLineWinsAndOthersAreSkipped)
{
    ScratchDir dir;
    WriteFile(L"new2010.tbl", "Schedule heading\r\n"
                              " 15.12.2026 1:11 11:11\r\n"
                              "15-12-2026 2:22 12:22\r\n"
                              "15.12.2026 6:47 17:02\n"
                              "15.12.2026 9:99 19:99\r\n");
    std::vector<widget::ScheduleFields> seen;
    EXPECT_TRUE(widget::ScanSchedule(OnTheFifteenth(),
                                     [&](const widget::ScheduleFields& f, const auto&) { seen.push_back(f); }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].morning, L"6:47");
    EXPECT_EQ(seen[0].evening, L"17:02");
    EXPECT_FALSE(widget::ScanSchedule(widget::TodaysLine(L"16.12.2026", {2026, 12, 16, 0, 0, 0, 0}),
                                      [&](const widget::ScheduleFields&, const auto&) { ADD_FAILURE(); }));

    // Under another format the line in digits is today's, once no line is exact.
    seen.clear();
    EXPECT_TRUE(widget::ScanSchedule(OnTheFifteenth(L"12/15/2026"),
                                     [&](const widget::ScheduleFields& f, const auto&) { seen.push_back(f); }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].morning, L"2:22");
}

TEST(ScanSchedule, TheFileIsClosedWhenTheMatchHandlerFails)
{
    ScratchDir dir;
    WriteFile(L"new2010.tbl", "15.12.2026 6:47 17:02\r\n");
    EXPECT_THROW(widget::ScanSchedule(OnTheFifteenth(), [](const widget::ScheduleFields&,
                                                           const auto&) { rtl::RaiseInOutError(2, L"diff.tbl"); }),
                 rtl::EInOutError);
    EXPECT_TRUE(DeleteFileW(L"new2010.tbl")) << "still open: error " << GetLastError();
}

TEST(ReadRegions, PairsOfLinesAfterTheHeading)
{
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        Regions regions;
    };
    const Case cases[] = {
        {"two regions", "\xD0\xE5\xE3\xE8\xEE\xED\xFB\r\nA\r\n0\r\nB\r\n-7\r\n", {{L"A", L"0"}, {L"B", L"-7"}}},
        {"heading only", "Regions\r\n", {}},
        {"empty file", "", {}},
        {"a last name without offset", "H\r\nA\r\n5\r\nB\r\n", {{L"A", L"5"}, {L"B", L""}}},
        {"an empty line at the end is passed over", "H\r\nA\r\n5\r\n\r\n", {{L"A", L"5"}}},
        {"so is one between entries",
         "H\r\nA\r\n5\r\n\r\n\r\nB\r\n-2\r\nC\r\n",
         {{L"A", L"5"}, {L"B", L"-2"}, {L"C", L""}}},
        {"an empty offset stays the name's", "H\r\nA\r\n\r\nB\r\n1\r\n", {{L"A", L""}, {L"B", L"1"}}},
        {"nothing checked or trimmed", "H\n Name \n  +3 \n-\nx\n", {{L" Name ", L"  +3 "}, {L"-", L"x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(L"reagion.tbl", c.bytes);
        EXPECT_EQ(LoadRegions(), c.regions);
    }
    DeleteFileW(L"reagion.tbl");
    EXPECT_THROW(LoadRegions(), rtl::EInOutError);
}

TEST(ReadDiff, TwoLinesAndMissingLinesAreEmpty)
{
    ScratchDir dir;
    WriteFile(L"diff.tbl", "12\r\nName\r\nignored\r\n");
    auto region = widget::ReadDiff();
    EXPECT_EQ(region.offsetText, L"12");
    EXPECT_EQ(region.name, L"Name");
    WriteFile(L"diff.tbl", "12");
    region = widget::ReadDiff();
    EXPECT_EQ(region.offsetText, L"12");
    EXPECT_EQ(region.name, L"");
}

// A table that begins with the UTF-8 mark reads as UTF-8 whatever the ANSI code page,
// the mark no part of its first line, with the same line rules; any other reads in the
// ANSI code page byte for byte as ever, UTF-8 bytes and a mark that is not whole or not
// first among them.
TEST(TableReading, AMarkedTableReadsAsUtf8)
{
    ASSERT_EQ(GetACP(), 1251u) << "the tests run with the Russian ANSI code page (LANG=ru_RU.UTF-8)";
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring offsetText, regionName;
        rtl::TextEncoding encoding;
    };
    const Case cases[] = {
        {"marked", kMark + "-20\r\n" + kOzgonUtf8 + "\r\n", L"-20", L"Өзгөн", kUtf8},
        {"LF, a lone CR, Ctrl-Z", kMark + "+5\n\xD0\x9E\r\xD1\x88\x1A\r\nignored", L"+5", L"Ош", kUtf8},
        {"a malformed byte stands for U+FFFD", kMark + "1\xFF\r\n\xD3\r\n", L"1\uFFFD", L"\uFFFD", kUtf8},
        {"a mark alone", kMark, L"", L"", kUtf8},
        {"one mark only is taken off", kMark + kMark + "5\r\n",
         L"\uFEFF"
         L"5",
         L"", kUtf8},
        // Notepad's UTF-8 has no mark: well-formed UTF-8 above ASCII is read as UTF-8, and the
        // file then counts as UTF-8; code page 1251's Cyrillic never is well-formed UTF-8.
        {"UTF-8 without the mark", "0\r\n\xD0\x9E\xD1\x88\r\n", L"0", L"\u041E\u0448", kUtf8},
        {"code page 1251", "0\r\n\xCE\xF8\r\n", L"0", L"\u041E\u0448", kAnsi},
        {"half a mark",
         "\xEF\xBB"
         "5\r\n",
         L"\u043F\u00BB"
         L"5",
         L"", kAnsi},
        {"a mark not first is a character", "5\xEF\xBB\xBF\r\n", L"5\uFEFF", L"", kUtf8},
        {"empty", "", L"", L"", kAnsi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(L"diff.tbl", c.bytes);
        const auto region = widget::ReadDiff();
        EXPECT_EQ(region.offsetText, c.offsetText);
        EXPECT_EQ(region.name, c.regionName);
        EXPECT_EQ(region.encoding, c.encoding);
    }

    WriteFile(L"reagion.tbl", kMark + "\xD0\xA0\xD0\xB5\xD0\xB3\xD0\xB8\xD0\xBE\xD0\xBD\xD1\x8B\r\n" + kOzgonUtf8 +
                                  "\r\n-20\r\n\xD0\x9E\xD1\x88\r\n-14\r\n");
    Regions regions;
    const auto add = [&](const std::wstring& name, const std::wstring& offset) { regions.emplace_back(name, offset); };
    EXPECT_EQ(widget::ReadRegions(add), kUtf8);
    EXPECT_EQ(regions, (Regions{{L"Өзгөн", L"-20"}, {L"Ош", L"-14"}}));
    WriteFile(L"reagion.tbl", "Regions\r\nA\r\n0\r\n");
    EXPECT_EQ(widget::ReadRegions(add), kAnsi);
}

// The schedule's columns count the characters of the decoded line: a separator of two
// bytes in UTF-8 (a no-break space) is one column, and a first line right after the
// mark is today's line.
TEST(ScanSchedule, AMarkedScheduleCountsColumnsInCharacters)
{
    ScratchDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        const wchar_t* morning;
        const wchar_t* evening;
    };
    const Case cases[] = {
        {"first line", kMark + "15.12.2026 6:47 17:02\r\n", L"6:47", L"17:02"},
        {"two-byte separators",
         kMark + kOzgonUtf8 +
             "\r\n15.12.2026\xC2\xA0"
             "6:47\xC2\xA0"
             "17:02\r\n",
         L"6:47", L"17:02"},
        {"a malformed byte in a field",
         kMark + "15.12.2026 6:47 17:\xFF"
                 "2\r\n",
         L"6:47",
         L"17:\uFFFD"
         L"2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(L"new2010.tbl", c.bytes);
        std::vector<widget::ScheduleFields> seen;
        EXPECT_TRUE(widget::ScanSchedule(OnTheFifteenth(),
                                         [&](const widget::ScheduleFields& f, const auto&) { seen.push_back(f); }));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].morning, c.morning);
        EXPECT_EQ(seen[0].evening, c.evening);
    }
}

// A table's bytes as the widget writes them: ANSI without a mark where the code page
// holds every line, else UTF-8 after the mark.
TEST(EncodeTable, AnsiWhereItHoldsTheTextElseMarkedUtf8)
{
    ASSERT_EQ(GetACP(), 1251u) << "the tests run with the Russian ANSI code page (LANG=ru_RU.UTF-8)";
    struct Case {
        const char* name;
        std::vector<std::wstring> lines;
        rtl::TextEncoding asked;
        std::string bytes;
        rtl::TextEncoding written;
    };
    const Case cases[] = {
        {"ANSI", {L"-7", L"Город Б"}, kAnsi, "-7\r\n\xC3\xEE\xF0\xEE\xE4 \xC1\r\n", kAnsi},
        {"UTF-8",
         {L"-7", L"Город Б"},
         kUtf8,
         kMark + "-7\r\n\xD0\x93\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4 \xD0\x91\r\n",
         kUtf8},
        {"UTF-8, empty lines", {L"", L""}, kUtf8, kMark + "\r\n\r\n", kUtf8},
        {"ANSI that cannot hold Ө", {L"-20", L"Өзгөн"}, kAnsi, kMark + "-20\r\n" + kOzgonUtf8 + "\r\n", kUtf8},
        {"ANSI that would fit a near letter", {L"0", L"Talas \u0100"}, kAnsi, kMark + "0\r\nTalas \xC4\x80\r\n", kUtf8},
        {"a question mark is ANSI", {L"?", L"Ош?"}, kAnsi, "?\r\n\xCE\xF8?\r\n", kAnsi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& l = c.lines;
        const widget::TableBytes table = widget::EncodeTable({l[0], l[1]}, c.asked);
        EXPECT_EQ(table.bytes, c.bytes);
        EXPECT_EQ(table.encoding, c.written);
    }
}

TEST(WriteDiff, WritesExactlyTwoAnsiLines)
{
    ASSERT_EQ(GetACP(), 1251u) << "the tests run with the Russian ANSI code page (LANG=ru_RU.UTF-8)";
    ScratchDir dir;
    WriteFile(L"diff.tbl", "old content that is longer than the new one\r\nline\r\nline\r\n");
    widget::WriteDiff(L"-7", L"Город Б", kAnsi);
    EXPECT_EQ(ReadBytes(L"diff.tbl"), "-7\r\n\xC3\xEE\xF0\xEE\xE4 \xC1\r\n");
    const auto region = widget::ReadDiff();
    EXPECT_EQ(region.offsetText, L"-7");
    EXPECT_EQ(region.name, L"Город Б");

    DeleteFileW(L"diff.tbl");
    widget::WriteDiff(L"", L"", kAnsi);  // a missing file is created
    EXPECT_EQ(ReadBytes(L"diff.tbl"), "\r\n\r\n");
}

TEST(WriteDiff, AFailedRewriteKeepsThePreviousFileByteForByte)
{
    ScratchDir dir;
    const std::string before = "12\r\nOld region\r\n";

    struct Case {
        const char* name;
        int code;
        void (*arrange)();
        void (*release)();
    };
    static win::UniqueFile held;
    const Case cases[] = {
        {"read-only", 5, [] { SetFileAttributesW(L"diff.tbl", FILE_ATTRIBUTE_READONLY); },
         [] { SetFileAttributesW(L"diff.tbl", FILE_ATTRIBUTE_NORMAL); }},
        {"held by another program without sharing", 32,
         [] { held.reset(CreateFileW(L"diff.tbl", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)); },
         [] { held.reset(); }},
        {"a directory bears its name", 5,
         [] {
             DeleteFileW(L"diff.tbl");
             CreateDirectoryW(L"diff.tbl", nullptr);
         },
         [] {
             RemoveDirectoryW(L"diff.tbl");
             WriteFile(L"diff.tbl", "12\r\nOld region\r\n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(L"diff.tbl", before);
        c.arrange();
        try {
            widget::WriteDiff(L"-7", L"New", kAnsi);
            ADD_FAILURE() << "no failure";
        } catch (const rtl::EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code);
            EXPECT_EQ(e.Message(), rtl::InOutErrorMessage(c.code, L"diff.tbl"));
        }
        c.release();
        EXPECT_EQ(ReadBytes(L"diff.tbl"), before);
        EXPECT_FALSE(Exists(widget::kDiffTempFile));
    }
}

}  // namespace

namespace {

// Every step of a region's rewrite made to fail in turn, with a full disk, a locked
// file and a refused access: the previous diff.tbl stays byte for byte, the failure
// carries its code's message, no temporary file stays, and the next rewrite works.
// Only closing the probe may fail without harm, and a refused temporary file or
// replace, which the rewrite in place gets around.
TEST(WriteDiff, AFailureAtAnyStepKeepsThePreviousFile)
{
    ScratchDir dir;
    const std::string before = "12\r\nOld region\r\n";
    WriteFile(L"diff.tbl", before);

    int stepsOfAGoodRewrite = 0;
    {
        testing_support::FaultyFiles counting(0, 0);
        widget::WriteDiff(L"12", L"Old region", kAnsi, counting);
        stepsOfAGoodRewrite = counting.Steps();
    }
    ASSERT_GE(stepsOfAGoodRewrite, 4);  // open, write, close, replace at least

    for (DWORD code : {DWORD{ERROR_DISK_FULL}, DWORD{ERROR_SHARING_VIOLATION}, DWORD{ERROR_ACCESS_DENIED}}) {
        int passed = 0;
        for (int step = 1; step <= stepsOfAGoodRewrite; ++step) {
            SCOPED_TRACE(testing::Message() << "error " << code << " at step " << step);
            testing_support::FaultyFiles faulty(step, code);
            try {
                widget::WriteDiff(L"-7", L"New", kAnsi, faulty);
                ++passed;
                EXPECT_EQ(ReadBytes(L"diff.tbl"), "-7\r\nNew\r\n");
                WriteFile(L"diff.tbl", before);
            } catch (const rtl::EInOutError& e) {
                EXPECT_EQ(e.ErrorCode(), static_cast<int>(code));
                EXPECT_EQ(e.Message(), rtl::InOutErrorMessage(static_cast<int>(code), L"diff.tbl"));
                EXPECT_EQ(ReadBytes(L"diff.tbl"), before);
            }
            EXPECT_FALSE(Exists(widget::kDiffTempFile));
        }
        EXPECT_LE(passed, code == ERROR_DISK_FULL ? 1 : 3);
    }
    widget::WriteDiff(L"-7", L"New", kAnsi);
    EXPECT_EQ(ReadBytes(L"diff.tbl"), "-7\r\nNew\r\n");
}

// A temporary file that an earlier rewrite left behind, even a read-only one, is
// replaced and gone afterwards.
TEST(WriteDiff, ATemporaryFileLeftBehindIsRemovedFirst)
{
    ScratchDir dir;
    WriteFile(L"diff.tbl", "12\r\nOld region\r\n");
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_READONLY}}) {
        SCOPED_TRACE(attributes);
        WriteFile(widget::kDiffTempFile, "left from a rewrite that never ended, and longer than the new one\r\n");
        ASSERT_TRUE(SetFileAttributesW(widget::kDiffTempFile, attributes));
        widget::WriteDiff(L"-7", L"New", kAnsi);
        EXPECT_EQ(ReadBytes(L"diff.tbl"), "-7\r\nNew\r\n");
        EXPECT_FALSE(Exists(widget::kDiffTempFile));
    }
}

// Where the temporary file or the replace is refused but diff.tbl itself may be
// written, diff.tbl is rewritten where it stands, exactly as the replace would have
// left it; without a diff.tbl to rewrite, the refusal is reported.
TEST(WriteDiff, ARefusedReplaceRewritesTheFileInPlace)
{
    using testing_support::RefusingFiles;
    ScratchDir dir;
    struct Case {
        const char* name;
        RefusingFiles::Refuse refuse;
        DWORD code;
    };
    const Case cases[] = {
        {"a folder where new files may not be created", RefusingFiles::Refuse::NewFiles, ERROR_ACCESS_DENIED},
        {"held open without delete sharing, access denied", RefusingFiles::Refuse::Replace, ERROR_ACCESS_DENIED},
        {"held open without delete sharing, sharing violation", RefusingFiles::Refuse::Replace,
         ERROR_SHARING_VIOLATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefusingFiles refusing(c.refuse, c.code);
        WriteFile(L"diff.tbl", "12\r\nA region with a longer name\r\n");
        widget::WriteDiff(L"-7", L"New", kAnsi, refusing);
        EXPECT_EQ(ReadBytes(L"diff.tbl"), "-7\r\nNew\r\n");
        EXPECT_FALSE(Exists(widget::kDiffTempFile));

        widget::WriteDiff(L"+120", L"A longer name than before", kAnsi, refusing);
        EXPECT_EQ(ReadBytes(L"diff.tbl"), "+120\r\nA longer name than before\r\n");
        EXPECT_EQ(widget::WriteDiff(L"-14", L"Ош", kUtf8, refusing), kUtf8);
        EXPECT_EQ(ReadBytes(L"diff.tbl"), kMark + "-14\r\n\xD0\x9E\xD1\x88\r\n");
        EXPECT_FALSE(Exists(widget::kDiffTempFile));

        DeleteFileW(L"diff.tbl");
        try {
            widget::WriteDiff(L"-7", L"New", kAnsi, refusing);
            EXPECT_EQ(c.refuse, RefusingFiles::Refuse::Replace);  // nothing to replace: created
            EXPECT_EQ(ReadBytes(L"diff.tbl"), "-7\r\nNew\r\n");
        } catch (const rtl::EInOutError& e) {
            EXPECT_EQ(c.refuse, RefusingFiles::Refuse::NewFiles);
            EXPECT_EQ(e.ErrorCode(), static_cast<int>(c.code));
            EXPECT_FALSE(Exists(L"diff.tbl"));
        }
        EXPECT_FALSE(Exists(widget::kDiffTempFile));
    }

    // The real thing: another program reads diff.tbl and lets others write it, but not
    // delete it; a directory bears the temporary file's name.
    WriteFile(L"diff.tbl", "12\r\nOld region\r\n");
    win::UniqueFile reader(
        CreateFileW(L"diff.tbl", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    widget::WriteDiff(L"-7", L"New", kAnsi);
    reader.reset();
    EXPECT_EQ(ReadBytes(L"diff.tbl"), "-7\r\nNew\r\n");
    ASSERT_TRUE(CreateDirectoryW(widget::kDiffTempFile, nullptr));
    widget::WriteDiff(L"5", L"Other", kAnsi);
    EXPECT_EQ(ReadBytes(L"diff.tbl"), "5\r\nOther\r\n");
    EXPECT_TRUE(RemoveDirectoryW(widget::kDiffTempFile));
}

// Each step of the rewrite in place made to fail in turn: the failure carries its
// code, and diff.tbl holds either the previous region or the new one, whole.
TEST(WriteDiff, AFailedRewriteInPlaceLeavesOneWholeRegion)
{
    using testing_support::RefusingFiles;
    ScratchDir dir;
    const std::string before = "12\r\nA region with a longer name\r\n";
    WriteFile(L"diff.tbl", before);
    RefusingFiles refusing(RefusingFiles::Refuse::Replace, ERROR_ACCESS_DENIED);
    int steps = 0;
    {
        testing_support::FaultyFiles counting(0, 0, refusing);
        widget::WriteDiff(L"12", L"A region with a longer name", kAnsi, counting);
        steps = counting.Steps();
    }

    int reported = 0;
    for (const DWORD code : {DWORD{ERROR_DISK_FULL}, DWORD{ERROR_LOCK_VIOLATION}}) {
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(testing::Message() << "error " << code << " at step " << step);
            WriteFile(L"diff.tbl", before);
            testing_support::FaultyFiles faulty(step, code, refusing);
            try {
                widget::WriteDiff(L"-7", L"New", kAnsi, faulty);
            } catch (const rtl::EInOutError& e) {
                ++reported;
                EXPECT_EQ(e.ErrorCode(), static_cast<int>(code));
            }
            const auto region = widget::ReadDiff();
            const bool previous = region.offsetText == L"12" && region.name == L"A region with a longer name";
            const bool chosen = region.offsetText == L"-7" && region.name == L"New";
            EXPECT_TRUE(previous || chosen) << ReadBytes(L"diff.tbl");
            EXPECT_FALSE(Exists(widget::kDiffTempFile));
        }
    }
    // Each step but closing the probe reports its failure, the last ones included.
    EXPECT_EQ(reported, 2 * (steps - 1));
}

// A read that fails half-way through a table reports its code and closes the file.
TEST(TableReading, AFailedReadClosesTheFile)
{
    ScratchDir dir;
    WriteFile(L"new2010.tbl", "15.12.2026 6:47 17:02\r\n");
    testing_support::FaultyFiles faulty(2, ERROR_LOCK_VIOLATION);  // create, then the first read
    try {
        widget::ScanSchedule(
            OnTheFifteenth(), [](const widget::ScheduleFields&, const auto&) {}, faulty);
        ADD_FAILURE() << "no failure";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(e.ErrorCode(), ERROR_LOCK_VIOLATION);
        EXPECT_EQ(e.Message(), L"I/O error 33");
    }
    EXPECT_TRUE(DeleteFileW(L"new2010.tbl")) << "still open";
}

}  // namespace
