// remind.tbl from any bytes: the switch is off exactly when the first line is "0",
// reading the first line alone gives the same answer as the whole table, and what the
// widget writes for either setting reads back as that setting.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "remind_setting.h"

namespace {

// The first line read another way: the text ends at the first Ctrl-Z, the line at the
// first LF, and every CR in it is dropped.
std::string FirstLine(std::string_view table)
{
    table = table.substr(0, table.find('\x1A'));
    table = table.substr(0, table.find('\n'));
    std::string line;
    for (const char c : table)
        if (c != '\r') line += c;
    return line;
}

bool ReadsBack(bool on, std::string_view lineEnd, std::string_view rest)
{
    std::string written(widget::RemindLine(on));
    written += lineEnd;
    written += rest;
    return widget::RemindSettingOf(written) == on;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view table(reinterpret_cast<const char*>(data), size);
    const bool on = widget::RemindSettingOf(table);
    const std::string first = FirstLine(table);
    fuzz::Require(on == (first != "0"), "off exactly when the first line is 0");
    fuzz::Require(widget::RemindSettingOf(first) == on, "the first line alone gives the same setting");

    // What the widget writes reads back, whatever a later line or a stray tail holds.
    for (const bool setting : {true, false}) {
        fuzz::Require(ReadsBack(setting, "\r\n", table), "a written setting reads back before any later lines");
        fuzz::Require(ReadsBack(setting, "", ""), "a written setting reads back without its line end");
    }
    return 0;
}
