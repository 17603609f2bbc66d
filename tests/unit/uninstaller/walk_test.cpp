#include "walk.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "recording_actions.h"

namespace tidewipe {
namespace {

rtl::TStringList Log(const std::vector<std::string>& lines)
{
    rtl::TStringList log;
    for (const std::string& line : lines) log.Add(line);
    return log;
}

// The walk's calls and its progress, as one record in the order they came.
struct Recorded {
    RecordingActions actions;
    WalkResult result;
};

Recorded Walk(const rtl::TStringList& log, std::set<std::string> stays = {},
              rtl::TextEncoding encoding = rtl::TextEncoding::Ansi)
{
    Recorded recorded;
    recorded.actions.stays = std::move(stays);
    recorded.result = WalkLog(log, encoding, recorded.actions, [&](int32_t percent) {
        recorded.actions.calls.push_back("progress " + std::to_string(percent));
    });
    return recorded;
}

TEST(WalkLog, UndoesTheLastLineFirstAndTellsTheProgressAfterEachLine)
{
    const Recorded walked =
        Walk(Log({"CreateDir::C:\\App", "; installed", "CreateFile::C:\\App\\a.exe", "Exec::un.exe /x"}));
    EXPECT_EQ(walked.actions.calls,
              (std::vector<std::string>{"begin ansi", "run un.exe /x", "progress 25", "file C:\\App\\a.exe",
                                        "progress 50", "progress 75", "dir C:\\App", "progress 100"}));
    EXPECT_TRUE(walked.result.leftovers.empty());
}

TEST(WalkLog, TellsEveryLinesRoundedPercentage)
{
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> progress;
    };
    const Case cases[] = {
        {{"CreateFile::C:\\a"}, {"progress 100"}},
        {{"; a", "b", "#c"}, {"progress 33", "progress 67", "progress 100"}},
        {std::vector<std::string>(8, "; nothing but comments"),
         {"progress 12", "progress 25", "progress 38", "progress 50", "progress 62", "progress 75", "progress 88",
          "progress 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        std::vector<std::string> progress;
        for (const std::string& call : Walk(Log(c.lines)).actions.calls)
            if (call.starts_with("progress ")) progress.push_back(call);
        EXPECT_EQ(progress, c.progress);
    }
}

TEST(WalkLog, AnEmptyLogCallsNothing)
{
    const Recorded walked = Walk(Log({}));
    EXPECT_TRUE(walked.actions.calls.empty());
    EXPECT_TRUE(walked.result.leftovers.empty());
    // Without a progress to tell, the walk still walks.
    RecordingActions actions;
    EXPECT_TRUE(WalkLog(Log({"CreateFile::C:\\a"}), rtl::TextEncoding::Ansi, actions, {}).leftovers.empty());
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"begin ansi", "file C:\\a"}));
}

// Before its first removal the walk tells how the log reads; in a UTF-8 log an entry
// that is not well-formed UTF-8 does nothing and stays.
TEST(WalkLog, TellsTheLogsEncodingFirst)
{
    const std::string kyrgyz = "C:\\\xD0\xB0\xD0\xB9\xD0\xB3\xD2\xAF\xD0\xBB";  // айгүл
    const std::string malformed = "C:\\\xD2x";
    const Recorded walked = Walk(Log({"CreateDir::" + kyrgyz, "CreateDir::" + malformed, "CreateFile::" + malformed,
                                      "CreateFile::" + kyrgyz + "\\\xD3\xA9.exe", "CreateDir::" + kyrgyz + "\\Data",
                                      "Exec::\"" + malformed + "\" /close"}),
                                 {}, rtl::TextEncoding::Utf8);
    EXPECT_EQ(walked.actions.calls,
              (std::vector<std::string>{"begin utf-8", "progress 17", "dir " + kyrgyz + "\\Data", "progress 33",
                                        "file " + kyrgyz + "\\\xD3\xA9.exe", "progress 50", "progress 67",
                                        "progress 83", "dir " + kyrgyz, "progress 100"}));
    EXPECT_EQ(walked.result.leftovers, (std::vector<WalkItem>{{ItemKind::Command, "\"" + malformed + "\" /close"},
                                                              {ItemKind::File, malformed},
                                                              {ItemKind::Directory, malformed}}));

    // The same bytes in an ANSI log are characters of its code page, every one of them good.
    const Recorded ansi = Walk(Log({"CreateDir::" + malformed}), {}, rtl::TextEncoding::Ansi);
    EXPECT_EQ(ansi.actions.calls, (std::vector<std::string>{"begin ansi", "dir " + malformed, "progress 100"}));
}

TEST(WalkLog, KeepsWhatStayedInWalkOrder)
{
    const Recorded walked = Walk(
        Log({"CreateDir::C:\\App", "CreateFile::C:\\App\\held.dll", "CreateFile::C:\\App\\a.exe",
             "CreateRegKey::HKEY_CURRENT_USER\\Software", "CreateRegValue::HKEY_CURRENT_USER\\Software\\App\\Size"}),
        {"C:\\App", "C:\\App\\held.dll", "Size"});
    EXPECT_EQ(walked.result.leftovers,
              (std::vector<WalkItem>{{ItemKind::RegistryValue, "HKEY_CURRENT_USER\\Software\\App\\Size"},
                                     {ItemKind::RegistryKey, "HKEY_CURRENT_USER\\Software"},
                                     {ItemKind::File, "C:\\App\\held.dll"},
                                     {ItemKind::Directory, "C:\\App"}}));
}

// An error raised by a removal ends the walk where it stands: the lines above it are
// not walked and its own line's progress is not told.
TEST(WalkLog, AnErrorEndsTheWalkWhereItStands)
{
    class FailingRun : public RecordingActions {
    public:
        bool RunAndWait(const std::string&) override { throw std::runtime_error("cannot run"); }
    };
    FailingRun actions;
    std::vector<int32_t> progress;
    EXPECT_THROW(WalkLog(Log({"CreateFile::C:\\a", "Exec::x", "CreateFile::C:\\b"}), rtl::TextEncoding::Ansi, actions,
                         [&](int32_t percent) { progress.push_back(percent); }),
                 std::runtime_error);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"begin ansi", "file C:\\b"}));
    EXPECT_EQ(progress, (std::vector<int32_t>{33}));
}

}  // namespace
}  // namespace tidewipe
