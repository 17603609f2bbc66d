#include "walk.h"

#include "progress.h"

namespace tidewipe {

WalkResult WalkLog(const rtl::TStringList& lines, rtl::TextEncoding encoding, RemovalActions& actions,
                   const WalkProgress& progress)
{
    WalkResult result;
    const std::vector<std::string>& all = lines.Lines();
    const auto count = static_cast<int64_t>(all.size());
    if (count == 0) return result;
    actions.BeginWalk(encoding, all);
    for (int64_t walked = 1; walked <= count; ++walked) {
        if (auto item = UndoEntry(all[static_cast<size_t>(count - walked)], actions, encoding))
            result.leftovers.push_back(std::move(*item));
        if (progress) progress(ProgressPercent(walked, count));
    }
    return result;
}

}  // namespace tidewipe
