// The wording of what stayed: one line an item, "Directory: C:\App", in the log's
// bytes (ANSI or UTF-8, as the log reads). The last page's list and the report of a
// silent run say the same.
#pragma once

#include <string>
#include <vector>

#include "walk.h"

namespace tidewipe {

std::string LeftoverLine(const WalkItem& item);

// The line of every item that stayed, each ended by CR LF; empty when nothing stayed.
// What Windows deletes at its next restart counts as gone.
std::string LeftoverReport(const std::vector<WalkItem>& items);

// True when some item stayed in place for good.
bool SomethingStayed(const std::vector<WalkItem>& items);

}  // namespace tidewipe
