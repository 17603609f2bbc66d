// The wording of what stayed: one line an item, "Directory: C:\App", in the log's
// ANSI bytes. The last page's list and the report of a silent run say the same.
#pragma once

#include <string>
#include <vector>

#include "walk.h"

namespace tidewipe {

std::string LeftoverLine(const WalkItem& item);

// Every item's line, each ended by CR LF; empty when nothing stayed.
std::string LeftoverReport(const std::vector<WalkItem>& items);

}  // namespace tidewipe
