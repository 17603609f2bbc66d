// The switches that may follow the uninstall log on the command line: "/S" runs the
// walk without a window, "/LOG=FILE" names the report of what stayed. Both are
// taken in any letter case and in any order; without "/S" nothing after the log counts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tidewipe {

struct Switches {
    bool silent = false;
    std::optional<std::string> report;  // the path after "/LOG=", in UTF-8 as the arguments are
    // False when a silent run was asked for with an argument it does not know, or
    // with "/LOG=" and no path: such a run removes nothing.
    bool valid = true;
};

// The arguments after the log, in command-line order, in UTF-8.
Switches ParseSwitches(const std::vector<std::string>& arguments);

}  // namespace tidewipe
