// One uninstaller per log at a time. Two walks of one log at once would each meet the
// other's removals half done: folders that neither could empty, and a file asked for
// at the restart that the other had already deleted. The claim is a mutex of the
// session's own namespace whose name holds the log file's identity (volume serial and
// file index), so that every name of the log meets the same one: its letter case, its
// short name, another hard link.
#pragma once

#include <string>

#include "win/handle.h"

namespace tidewipe {

class LogClaim {
public:
    // Claims the log at the path without waiting. A log whose identity cannot be read
    // (not there, or not to be opened at all) is not guarded: it cannot be walked either.
    explicit LogClaim(const std::wstring& logPath);
    // Lets the claim go; the thread that made the claim lets it go.
    ~LogClaim();
    LogClaim(const LogClaim&) = delete;
    LogClaim& operator=(const LogClaim&) = delete;

    // False when another uninstaller holds the log: this one removes nothing.
    bool Claimed() const noexcept { return claimed_; }

private:
    win::UniqueKernelHandle mutex_;
    bool owned_ = false;
    bool claimed_ = true;
};

}  // namespace tidewipe
