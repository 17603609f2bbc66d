#include "time_left.h"

#include <algorithm>

namespace widget {

namespace {

struct Wording {
    const wchar_t* untilKy;  // "until", with the time's name in the dative
    const wchar_t* untilRu;
    const wchar_t* nameKy;  // the time's own name, for the balloon
    const wchar_t* nameRu;
};

constexpr Wording kMorning = {L"Ооз бекитүүгө", L"До конца сухура", L"Ооз бекитүү", L"Конец сухура"};
constexpr Wording kEvening = {L"Ооз ачууга", L"До ифтара", L"Ооз ачуу", L"Ифтар"};

const Wording& WordingOf(DayTime time)
{
    return time == DayTime::Morning ? kMorning : kEvening;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// "2 саат 15 мүн", "2 саат", "15 мүн" with the language's two units.
std::wstring Duration(int hours, int minutes, const wchar_t* hourUnit, const wchar_t* minuteUnit)
{
    std::wstring text;
    if (hours > 0) text = std::to_wstring(hours) + L" " + hourUnit;
    if (minutes > 0) text += (text.empty() ? L"" : L" ") + std::to_wstring(minutes) + L" " + minuteUnit;
    return text;
}

bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::optional<int> ShownMinute(std::wstring_view shown)
{
    const size_t colon = shown.find(L':');
    if (colon != 1 && colon != 2) return std::nullopt;
    if (shown.size() != colon + 3) return std::nullopt;
    for (size_t i = 0; i < shown.size(); ++i)
        if (i != colon && !IsDigit(shown[i])) return std::nullopt;
    const int hours = colon == 1 ? shown[0] - L'0' : (shown[0] - L'0') * 10 + (shown[1] - L'0');
    const int minutes = (shown[colon + 1] - L'0') * 10 + (shown[colon + 2] - L'0');
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

std::wstring TimeLeftLine(DayTime time, int secondsLeft)
{
    const int minutesLeft = (secondsLeft + 59) / 60;
    const int hours = minutesLeft / 60;
    const int minutes = minutesLeft % 60;
    const Wording& words = WordingOf(time);
    return std::wstring(words.untilKy) + L" " + Duration(hours, minutes, L"саат", L"мүн") + L" / " + words.untilRu +
           L" " + Duration(hours, minutes, L"ч", L"мин");
}

std::wstring ReminderText(DayTime time, std::wstring_view shownTime, std::wstring_view regionCaption)
{
    const std::wstring region = WithoutAccessKeys(regionCaption);
    const std::wstring where = region.empty() ? std::wstring() : L" (" + region + L")";
    const Wording& words = WordingOf(time);
    const std::wstring at = std::wstring(L" — ") + std::wstring(shownTime) + where;
    return words.nameKy + at + L"\n" + words.nameRu + at;
}

std::wstring WithoutAccessKeys(std::wstring_view caption)
{
    std::wstring drawn;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&') {
            if (++i == caption.size()) break;
        }
        drawn += caption[i];
    }
    return drawn;
}

std::wstring FitText(std::wstring_view text, size_t capacity)
{
    if (capacity == 0) return {};
    size_t length = std::min(text.size(), capacity - 1);
    if (length < text.size() && length > 0 && IsHighSurrogate(text[length - 1])) --length;
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r')) --length;
    return std::wstring(text.substr(0, length));
}

std::wstring TrayTip(std::wstring_view title, std::wstring_view timeLeft)
{
    std::wstring tip(title);
    if (!timeLeft.empty()) tip += std::wstring(L"\n") + std::wstring(timeLeft);
    return FitText(tip, kTrayTipCapacity);
}

}  // namespace widget
