#include <gtest/gtest.h>

#include "rtl/app_title.h"

namespace {

TEST(DefaultTitle, NameUpToItsFirstDotRestInLowerCase)
{
    // The first character stays as the file system spells it.
    EXPECT_EQ(rtl::DefaultTitle(L"C:\\Program Files\\Dayglass\\dayglass.exe"), L"dayglass");
    EXPECT_EQ(rtl::DefaultTitle(L"C:\\Program Files\\Dayglass\\Dayglass.exe"), L"Dayglass");
    EXPECT_EQ(rtl::DefaultTitle(L"C:\\x\\DayGlass.Beta.exe"), L"Dayglass");
    EXPECT_EQ(rtl::DefaultTitle(L"dAYGLASS.EXE"), L"dayglass");
    EXPECT_EQ(rtl::DefaultTitle(L"/home/u/TIDEWIPE"), L"Tidewipe");
    EXPECT_EQ(rtl::DefaultTitle(L"C:\\dir.with.dots\\Prog.exe"), L"Prog");
}

TEST(ErrorBoxText, FullStopOnlyAfterCharactersAboveTheFullStop)
{
    EXPECT_EQ(rtl::ErrorBoxText(L"The specified file was not found"), L"The specified file was not found.");
    EXPECT_EQ(rtl::ErrorBoxText(L"List index out of bounds (1)"), L"List index out of bounds (1)");  // ')' < '.'
    EXPECT_EQ(rtl::ErrorBoxText(L"'''' is not a valid integer value"), L"'''' is not a valid integer value.");
    EXPECT_EQ(rtl::ErrorBoxText(L"Done."), L"Done.");
    EXPECT_EQ(rtl::ErrorBoxText(L"ends in /"), L"ends in /.");
    EXPECT_EQ(rtl::ErrorBoxText(L"I/O error 32"), L"I/O error 32.");
    EXPECT_EQ(rtl::ErrorBoxText(L""), L"");
}

}  // namespace
