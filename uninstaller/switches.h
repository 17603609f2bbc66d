// The switches that may follow the uninstall log on the command line: "/S" runs the
// walk without a window, "/LOG=FILE" names the report of what stayed, "/WAIT=SECONDS"
// bounds the wait for each program that the log runs. They are taken in any letter
// case and in any order; an empty argument (a variable that expanded to nothing) is
// passed over wherever it stands; without "/S" nothing after the log counts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tidewipe {

// The longest wait that "/WAIT=" takes: about 24 days, the most milliseconds that a
// wait below INFINITE holds.
inline constexpr uint32_t kLongestWaitSeconds = 2'147'483;

struct Switches {
    bool silent = false;
    std::optional<std::string> report;  // the path after "/LOG=", in UTF-8 as the arguments are
    // How long a silent run waits for each program it starts; none: until it ends.
    std::optional<uint32_t> waitSeconds;
    // False when a silent run was asked for with an argument it does not know, with
    // "/LOG=" and no path, or with a "/WAIT=" that is no whole number of seconds:
    // such a run removes nothing.
    bool valid = true;
    // The first argument refused, for the report's line that says why nothing went.
    std::string refused;
};

// The arguments after the log, in command-line order, in UTF-8.
Switches ParseSwitches(const std::vector<std::string>& arguments);

}  // namespace tidewipe
