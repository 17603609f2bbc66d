// The walk over the uninstall log: every line handed to UndoEntry, from the last line
// to the first, and the progress told after each. Portable, so that the window's
// worker and a walk without a window share it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "removal_actions.h"
#include "rtl/string_list.h"
#include "undo_entry.h"

namespace tidewipe {

// What UndoEntry tells of one entry when it tells anything. The walk keeps each such
// item as it comes, so that a new kind of item changes nothing here.
using WalkItem = std::remove_cvref_t<decltype(*UndoEntry(std::string_view{}, std::declval<RemovalActions&>()))>;

struct WalkResult {
    // Every item that UndoEntry told of, in walk order: the last line's first.
    std::vector<WalkItem> leftovers;
};

// Told the rounded percentage of the lines walked (ProgressPercent) after each line.
using WalkProgress = std::function<void(int32_t percent)>;

// Tells the actions how the lines read and which directories they name, then hands
// each line to UndoEntry, the last line first, and tells the progress after
// every line, skipped lines and entries that do nothing alike; an empty progress is
// not told. A list without lines walks nothing and tells nothing. A removal that
// fails is not an error; an exception of the actions or of the progress ends the walk
// where it stands and leaves the walk.
WalkResult WalkLog(const rtl::TStringList& lines, rtl::TextEncoding encoding, RemovalActions& actions,
                   const WalkProgress& progress);

}  // namespace tidewipe
