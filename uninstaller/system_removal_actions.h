// The removal actions on the real file system, registry and processes, through the
// ANSI forms of the system calls.
#pragma once

#include <set>
#include <string>

#include "removal_actions.h"

namespace tidewipe {

class SystemRemovalActions final : public RemovalActions {
public:
    // A file in use, and then a directory that only such files keep, is left to
    // Windows to delete at its next restart, where Windows allows it.
    Removal RemoveDir(const std::string& path) override;
    Removal RemoveFile(const std::string& path) override;
    bool RemoveKey(RootKey root, const std::string& keyPath) override;
    bool RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName) override;
    // Runs the system directory's own regsvr32.exe, never one found elsewhere on the search path.
    void UnregisterDLL(const std::string& dllPath) override;
    void RunAndWait(const std::string& commandLine) override;

private:
    Removal DeleteAtRestart(const std::string& path);
    bool HoldsOnlyWhatGoesAtRestart(const std::string& directory) const;

    // The full paths, upper-cased, of what this object left to the next restart.
    std::set<std::wstring> atRestart_;
};

}  // namespace tidewipe
