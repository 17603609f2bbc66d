// The reminder switch as remind.tbl holds it: a first line "0" means off, any other
// first line (none at all included) means on; the widget writes "1" or "0".
#pragma once

#include <string_view>

namespace widget {

// The switch that the table's bytes give, read by the table files' line rules (LF or
// CR LF ends a line, a lone CR is dropped, Ctrl-Z ends the file). Any part of the
// table that holds its first line whole gives the same answer, the first line alone
// among them.
bool RemindSettingOf(std::string_view table);

// The one line that the widget writes for the switch, without its line end.
std::string_view RemindLine(bool on) noexcept;

}  // namespace widget
