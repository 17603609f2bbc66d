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

Recorded Walk(const rtl::TStringList& log, std::set<std::string> stays = {})
{
    Recorded recorded;
    recorded.actions.stays = std::move(stays);
    recorded.result = WalkLog(log, recorded.actions, [&](int32_t percent) {
        recorded.actions.calls.push_back("progress " + std::to_string(percent));
    });
    return recorded;
}

TEST(WalkLog, UndoesTheLastLineFirstAndTellsTheProgressAfterEachLine)
{
    const Recorded walked =
        Walk(Log({"CreateDir::C:\\App", "; installed", "CreateFile::C:\\App\\a.exe", "Exec::un.exe /x"}));
    EXPECT_EQ(walked.actions.calls,
              (std::vector<std::string>{"run un.exe /x", "progress 25", "file C:\\App\\a.exe", "progress 50",
                                        "progress 75", "dir C:\\App", "progress 100"}));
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
    EXPECT_TRUE(WalkLog(Log({"CreateFile::C:\\a"}), actions, {}).leftovers.empty());
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"file C:\\a"}));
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
        void RunAndWait(const std::string&) override { throw std::runtime_error("cannot run"); }
    };
    FailingRun actions;
    std::vector<int32_t> progress;
    EXPECT_THROW(WalkLog(Log({"CreateFile::C:\\a", "Exec::x", "CreateFile::C:\\b"}), actions,
                         [&](int32_t percent) { progress.push_back(percent); }),
                 std::runtime_error);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"file C:\\b"}));
    EXPECT_EQ(progress, (std::vector<int32_t>{33}));
}

}  // namespace
}  // namespace tidewipe
