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

bool StartsWithIgnoringCase(std::string_view text, std::string_view head)
{
    return text.size() >= head.size() && EqualsIgnoringCase(text.substr(0, head.size()), head);
}

// A whole number of seconds written in decimal digits alone, up to the longest wait.
std::optional<uint32_t> Seconds(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > kLongestWaitSeconds) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

constexpr std::string_view kSilent = "/S";
constexpr std::string_view kReport = "/LOG=";
constexpr std::string_view kWait = "/WAIT=";

}  // namespace

Switches ParseSwitches(const std::vector<std::string>& arguments)
{
    Switches switches;
    std::optional<std::string> refused;
    const auto refuse = [&](const std::string& argument) {
        if (!refused) refused = argument;
    };
    for (const std::string& argument : arguments) {
        const std::string_view text = argument;
        // An empty argument names nothing: "%VAR%" that expanded to nothing.
        if (text.empty()) continue;
        if (EqualsIgnoringCase(text, kSilent)) {
            switches.silent = true;
        } else if (StartsWithIgnoringCase(text, kReport)) {
            switches.report = std::string(text.substr(kReport.size()));
            if (switches.report->empty()) refuse(argument);
        } else if (StartsWithIgnoringCase(text, kWait)) {
            switches.waitSeconds = Seconds(text.substr(kWait.size()));
            if (!switches.waitSeconds) refuse(argument);
        } else {
            refuse(argument);
        }
    }
    if (!switches.silent) return Switches{};
    // A mistyped switch of an unattended run is refused rather than passed over: the
    // administrator would otherwise wait for a report that never comes.
    switches.valid = !refused;
    if (refused) switches.refused = *refused;
    return switches;
}

}  // namespace tidewipe
