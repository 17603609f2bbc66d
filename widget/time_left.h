// The time left until the day's next shown time, in the widget's two languages: the
// second line of the tray icon's tooltip and the wording of the reminder's balloon.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace widget {

// The two times that the day display shows: Label6 (the morning time, the end of the
// pre-dawn meal) and Label7 (the evening time, the breaking of the fast).
enum class DayTime { Morning, Evening };

// The minute of the day that a shown time "H:MM" or "HH:MM" stands for (0-1439), or
// none for any other text, such as a design text that no refresh has replaced.
std::optional<int> ShownMinute(std::wstring_view shown);

// "Ооз ачууга 2 саат 15 мүн / До ифтара 2 ч 15 мин". The seconds left (at least 1) are
// rounded up to whole minutes, so the line never says 0 minutes before the time;
// whole hours drop their minutes ("2 саат / 2 ч"), under an hour the hours go.
std::wstring TimeLeftLine(DayTime time, int secondsLeft);

// The balloon's text: the time as shown and the region's name as its label draws it,
// one line in Kyrgyz and one in Russian.
std::wstring ReminderText(DayTime time, std::wstring_view shownTime, std::wstring_view regionCaption);

// What a label draws for its caption: "&" marks the next character as the access key
// and is not drawn, "&&" draws one "&".
std::wstring WithoutAccessKeys(std::wstring_view caption);

// The text cut to fit a buffer of capacity characters, its terminating zero included:
// never between the two halves of a surrogate pair, never ending on a line break.
std::wstring FitText(std::wstring_view text, size_t capacity);

// The tray icon's tooltip: the title, and the time left (when there is one) on a second
// line, cut to the capacity of the shell's tooltip (128 with its terminating zero).
inline constexpr size_t kTrayTipCapacity = 128;
std::wstring TrayTip(std::wstring_view title, std::wstring_view timeLeft);

}  // namespace widget
