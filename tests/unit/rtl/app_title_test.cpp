#include <gtest/gtest.h>

#include "rtl/app_title.h"

namespace {

// Stands in for the system's case mapping, which the Windows tests use.
void AsciiLower(std::wstring& text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
}

std::wstring Title(std::wstring_view path)
{
    return rtl::DefaultTitle(path, &AsciiLower);
}

TEST(DefaultTitle, NameUpToItsFirstDotRestInLowerCase)
{
    // The first character stays as the file system spells it.
    EXPECT_EQ(Title(L"C:\\Program Files\\Dayglass\\dayglass.exe"), L"dayglass");
    EXPECT_EQ(Title(L"C:\\Program Files\\Dayglass\\Dayglass.exe"), L"Dayglass");
    EXPECT_EQ(Title(L"C:\\x\\DayGlass.Beta.exe"), L"Dayglass");
    EXPECT_EQ(Title(L"dAYGLASS.EXE"), L"dayglass");
    EXPECT_EQ(Title(L"/home/u/TIDEWIPE"), L"Tidewipe");
    EXPECT_EQ(Title(L"C:\\dir.with.dots\\Prog.exe"), L"Prog");
    EXPECT_EQ(Title(L"C:\\x\\.hidden.exe"), L"");
    EXPECT_EQ(Title(L"X"), L"X");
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
