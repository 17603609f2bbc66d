#include "switches.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tidewipe {
namespace {

TEST(ParseSwitches, TakesBothSwitchesInAnyCaseAndOrder)
{
    struct Case {
        std::vector<std::string> arguments;
        bool silent;
        std::optional<std::string> report;
    };
    const Case cases[] = {
        {{"/S"}, true, std::nullopt},
        {{"/s"}, true, std::nullopt},
        {{"/S", "/LOG=C:\\Temp\\r.txt"}, true, "C:\\Temp\\r.txt"},
        {{"/log=C:\\Temp\\r.txt", "/s"}, true, "C:\\Temp\\r.txt"},
        {{"/Log=C:\\A=B\\r.txt", "/S"}, true, "C:\\A=B\\r.txt"},
        // The last report named counts.
        {{"/S", "/LOG=a.txt", "/LOG=b.txt"}, true, "b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Switches switches = ParseSwitches(c.arguments);
        EXPECT_EQ(switches.silent, c.silent);
        EXPECT_EQ(switches.report, c.report);
        EXPECT_TRUE(switches.valid);
    }
}

// Without "/S" every argument after the log is passed over, whatever it is.
TEST(ParseSwitches, WithoutSilentNothingCounts)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"/LOG=C:\\r.txt"}, {"/X", "junk"}, {"/SS"}, {"S"}, {"/S:"}, {"-S"}}) {
        SCOPED_TRACE(arguments.empty() ? "" : arguments.front());
        const Switches switches = ParseSwitches(arguments);
        EXPECT_FALSE(switches.silent);
        EXPECT_FALSE(switches.report);
        EXPECT_TRUE(switches.valid);
    }
}

TEST(ParseSwitches, ASilentRunRefusesWhatItDoesNotKnow)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"/S", "/LOG="}, {"/S", "/LGO=C:\\r.txt"}, {"/S", "/LOG"}, {"junk", "/S"}}) {
        SCOPED_TRACE(arguments.back());
        const Switches switches = ParseSwitches(arguments);
        EXPECT_TRUE(switches.silent);
        EXPECT_FALSE(switches.valid);
    }
}

}  // namespace
}  // namespace tidewipe
