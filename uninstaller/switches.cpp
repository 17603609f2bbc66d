#include "switches.h"

#include <algorithm>
#include <string_view>

namespace tidewipe {

namespace {

bool EqualsIgnoringCase(std::string_view text, std::string_view word)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

constexpr std::string_view kSilent = "/S";
constexpr std::string_view kReport = "/LOG=";

}  // namespace

Switches ParseSwitches(const std::vector<std::string>& arguments)
{
    Switches switches;
    bool unknown = false;
    for (const std::string& argument : arguments) {
        const std::string_view text = argument;
        if (EqualsIgnoringCase(text, kSilent)) {
            switches.silent = true;
        } else if (text.size() >= kReport.size() && EqualsIgnoringCase(text.substr(0, kReport.size()), kReport)) {
            switches.report = std::string(text.substr(kReport.size()));
        } else {
            unknown = true;
        }
    }
    if (!switches.silent) return Switches{};
    // A mistyped switch of an unattended run is refused rather than passed over: the
    // administrator would otherwise wait for a report that never comes.
    switches.valid = !unknown && (!switches.report || !switches.report->empty());
    return switches;
}

}  // namespace tidewipe
