#include <gtest/gtest.h>

#include "rtl/convert.h"
#include "rtl/exceptions.h"

namespace {

struct Accepted {
    const wchar_t* text;
    int32_t value;
};

TEST(ParseInt, AcceptsDecimalAndHexadecimalForms)
{
    const Accepted cases[] = {
        {L"0", 0},
        {L"+15", 15},
        {L"   -30", -30},
        {L"-7", -7},
        {L"007", 7},
        {L"2147483647", 2147483647},
        {L"-2147483648", INT32_MIN},
        {L"$1F", 31},
        {L"x10", 16},
        {L"X10", 16},
        {L"0x10", 16},
        {L"0XfF", 255},
        {L"$FFFFFFFF", -1},
        {L"$80000000", INT32_MIN},
        {L"$000000000001", 1},  // leading zeros are not significant
        {L"-$10", -16},
        {L"  +0x7fffffff", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(rtl::ParseInt(c.text), c.value);
    }
}

TEST(ParseInt, RejectsEverythingElseWithTheConversionMessage)
{
    const wchar_t* rejected[] = {
        L"",  L" ",  L"+",          L"-",  L"15 ", L"\t15", L"1.5", L"12a",    L"2147483648", L"-2147483649",
        L"$", L"0x", L"$123456789", L"$G", L"--1", L"+-1",  L"1 2", L"\u0661",  // Arabic-Indic one
    };
    for (const wchar_t* text : rejected) {
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(text)));
        try {
            rtl::ParseInt(text);
            ADD_FAILURE() << "accepted";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), L"''" + std::wstring(text) + L"'' is not a valid integer value");
        }
    }
}

TEST(InOutErrorMessage, ByCode)
{
    EXPECT_EQ(rtl::InOutErrorMessage(2, L"x"), L"The specified file was not found");
    EXPECT_EQ(rtl::InOutErrorMessage(3, L"dir\\diff.tbl"), L"Invalid file name - dir\\diff.tbl");
    EXPECT_EQ(rtl::InOutErrorMessage(4, L"x"), L"Too many open files");
    EXPECT_EQ(rtl::InOutErrorMessage(5, L"x"), L"File access denied");
    EXPECT_EQ(rtl::InOutErrorMessage(100, L"x"), L"Read beyond end of file");
    EXPECT_EQ(rtl::InOutErrorMessage(101, L"x"), L"Disk full");
    EXPECT_EQ(rtl::InOutErrorMessage(106, L"x"), L"Invalid numeric input");
    EXPECT_EQ(rtl::InOutErrorMessage(32, L"x"), L"I/O error 32");
    EXPECT_EQ(rtl::InOutErrorMessage(112, L"x"), L"I/O error 112");
}

}  // namespace
