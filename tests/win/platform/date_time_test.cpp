// Dates as the user's short date format writes them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "regional_format.h"
#include "win/date_time.h"

namespace {

// The rendering is as long as the format makes it: a format of weekday names is far
// longer than any numeric date.
TEST(FormatShortDate, AsLongAsTheFormatMakesIt)
{
    const rtl::LocalDateTime date{2026, 12, 14, 12, 0, 0, 0};  // a Monday
    {
        testing_support::RegionalFormat format(LOCALE_SSHORTDATE, L"dd.MM.yyyy");
        ASSERT_TRUE(format.Set());
        EXPECT_EQ(win::FormatShortDate(date), L"14.12.2026");
    }
    // 70 characters: a format may have 79. Weekday names only: a month's name after a
    // day may take its genitive form, which 32-bit Wine chooses by the buffer's size.
    std::wstring names;
    for (int i = 0; i < 14; ++i) names += L"dddd ";
    testing_support::RegionalFormat format(LOCALE_SSHORTDATE, names.c_str());
    ASSERT_TRUE(format.Set());

    SYSTEMTIME st{2026, 12, 1, 14, 12, 0, 0, 0};
    wchar_t expected[1024];
    ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, expected, 1024), 0);
    const std::wstring rendered = win::FormatShortDate(date);
    EXPECT_GT(rendered.size(), 128u);
    EXPECT_EQ(rendered, expected);
}

}  // namespace
