// The texts of the day display: month and weekday names in Russian and in Kyrgyz.
#pragma once

#include <array>
#include <string_view>

namespace widget::names {

// Months 1-12 at indexes 0-11.
inline constexpr std::array<std::wstring_view, 12> kMonthsRu = {L"Январь",   L"Февраль", L"Март",   L"Апрель",
                                                                L"Май",      L"Июнь",    L"Июль",   L"Август",
                                                                L"Сентябрь", L"Октябрь", L"Ноябрь", L"Декабрь"};

inline constexpr std::array<std::wstring_view, 12> kMonthsKy = {
    L"Үчтүн айы", L"Бирдин айы", L"Жалган куран", L"Чын куран",    L"Бугу",        L"Кулжа",
    L"Теке",      L"Баш оона",   L"Аяк оона",     L"Тогуздун айы", L"Жетинин айы", L"Бештин айы"};

// Weekdays 1 (Sunday) - 7 (Saturday) at indexes 0-6. The Russian Sunday is written
// "Воскресение", as the widget has always shown it.
inline constexpr std::array<std::wstring_view, 7> kDaysRu = {L"Воскресение", L"Понедельник", L"Вторник", L"Среда",
                                                             L"Четверг",     L"Пятница",     L"Суббота"};

inline constexpr std::array<std::wstring_view, 7> kDaysKy = {L"Жекшемби", L"Дүйшөмбү", L"Шейшемби", L"Шаршемби",
                                                             L"Бейшемби", L"Жума",     L"Ишемби"};

}  // namespace widget::names
