// The wording of what stayed: one line an item, "Directory: C:\App", in the log's
// bytes (ANSI or UTF-8, as the log reads). The last page's list and the report of a
// silent run say the same.
#pragma once

#include <string>
#include <vector>

#include "walk.h"

namespace tidewipe {

std::string LeftoverLine(const WalkItem& item);

// The heading above what Windows deletes when it next restarts, on the last page and
// in the report alike.
inline constexpr const char* kAtRestartHeading = "These items will be removed when Windows restarts:";

// The line of every item that stayed, then, under the restart heading, the line of
// every item that goes at the next restart; each ended by CR LF; empty when nothing
// stayed and nothing waits for the restart.
std::string LeftoverReport(const std::vector<WalkItem>& items);

// True when some item stayed in place for good.
bool SomethingStayed(const std::vector<WalkItem>& items);
// True when some item is left to Windows to delete when it next restarts.
bool SomethingAtRestart(const std::vector<WalkItem>& items);

}  // namespace tidewipe
