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

// An empty argument ("%VAR%" that expanded to nothing) neither ends the scan nor is
// refused: the switches after it count as if it were not there.
TEST(ParseSwitches, AnEmptyArgumentIsPassedOverWhereverItStands)
{
    const Switches report = ParseSwitches({"/S", "", "/LOG=r.txt"});
    EXPECT_TRUE(report.silent);
    EXPECT_TRUE(report.valid);
    EXPECT_EQ(report.report, "r.txt");

    const Switches junk = ParseSwitches({"/S", "", "/junk"});
    EXPECT_TRUE(junk.silent);
    EXPECT_FALSE(junk.valid);
    EXPECT_EQ(junk.refused, "/junk");

    const Switches first = ParseSwitches({"", "/S"});
    EXPECT_TRUE(first.silent);
    EXPECT_TRUE(first.valid);

    EXPECT_FALSE(ParseSwitches({"", "", ""}).silent);
}

TEST(ParseSwitches, WaitTakesWholeSecondsWithinItsBound)
{
    struct Case {
        std::string argument;
        std::optional<uint32_t> seconds;
    };
    const Case cases[] = {
        {"/WAIT=30", 30u},
        {"/wait=0", 0u},
        {"/Wait=2147483", kLongestWaitSeconds},
        {"/WAIT=2147484", std::nullopt},
        {"/WAIT=99999999999999999999", std::nullopt},
        {"/WAIT=", std::nullopt},
        {"/WAIT=-1", std::nullopt},
        {"/WAIT=1.5", std::nullopt},
        {"/WAIT= 5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const Switches switches = ParseSwitches({"/S", c.argument});
        EXPECT_EQ(switches.waitSeconds, c.seconds);
        EXPECT_EQ(switches.valid, c.seconds.has_value());
        if (!c.seconds) {
            EXPECT_EQ(switches.refused, c.argument);
        }
    }
    // Without "/S" it is passed over like every other argument.
    EXPECT_FALSE(ParseSwitches({"/WAIT=5"}).waitSeconds);
}

}  // namespace
}  // namespace tidewipe
