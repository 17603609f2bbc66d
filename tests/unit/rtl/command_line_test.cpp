#include <gtest/gtest.h>

#include "rtl/command_line.h"

namespace {

TEST(ParamStrOf, SplitsAtBlanksTabsAndControlCharacters)
{
    struct Case {
        const char* commandLine;
        int index;
        const char* argument;
    };
    const Case cases[] = {
        {"tidewipe.exe C:\\App\\uninstall.log", 1, "C:\\App\\uninstall.log"},
        {"\"C:\\Program Files\\tidewipe.exe\" log.txt", 0, "C:\\Program Files\\tidewipe.exe"},
        {"\"C:\\Program Files\\tidewipe.exe\" log.txt", 1, "log.txt"},
        {"tidewipe.exe C:\\My Logs\\uninstall.log", 1, "C:\\My"},
        {"tidewipe.exe \"C:\\My Logs\\uninstall.log\"", 1, "C:\\My Logs\\uninstall.log"},
        {"tidewipe.exe C:\\\"My Logs\"\\u.log extra", 1, "C:\\My Logs\\u.log"},
        {"tidewipe.exe\ta.log\tb.log", 1, "a.log"},
        {"tidewipe.exe\ta.log\tb.log", 2, "b.log"},
        {"tidewipe.exe\x01"
         "a.log\x1f"
         "b",
         1, "a.log"},
        {"tidewipe.exe   \t  a.log  ", 1, "a.log"},
        {"tidewipe.exe", 1, ""},
        {"tidewipe.exe   ", 1, ""},
        {"tidewipe.exe \"\"", 1, ""},
        {"tidewipe.exe \"unclosed path\\a.log", 1, "unclosed path\\a.log"},
        {"tidewipe.exe \xC6\xE0\xF0.log", 1, "\xC6\xE0\xF0.log"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl::ParamStrOf(c.commandLine, c.index), c.argument) << c.commandLine << " #" << c.index;
}

TEST(ParamCountOf, CountsTheArgumentsAfterTheProgram)
{
    struct Case {
        const char* commandLine;
        int count;
    };
    const Case cases[] = {
        {"", 0},
        {"dayglass.exe", 0},
        {"\"C:\\Program Files\\dayglass.exe\"   ", 0},
        {"dayglass.exe /close", 1},
        {"dayglass.exe \"\" /close", 2},
        {"dayglass.exe\ta \"b c\"\t d", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(rtl::ParamCountOf(c.commandLine), c.count) << c.commandLine;
}

}  // namespace
