#include "date_time.h"

#include <windows.h>

namespace win {

rtl::LocalDateTime LocalNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

std::wstring FormatShortDate(const rtl::LocalDateTime& date)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(date.year);
    st.wMonth = static_cast<WORD>(date.month);
    st.wDay = static_cast<WORD>(date.day);
    st.wDayOfWeek = static_cast<WORD>(rtl::DayOfWeek(date.year, date.month, date.day) - 1);
    // Asked for its size first: a format of names and literals may be long. The
    // settings may change between the two calls, so a buffer found short is asked again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int size = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, nullptr, 0);
        if (size <= 0) return {};
        std::wstring text(static_cast<size_t>(size), L'\0');
        const int length = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text.data(), size);
        if (length > 0) {
            text.resize(static_cast<size_t>(length - 1));
            return text;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    }
    return {};
}

}  // namespace win
