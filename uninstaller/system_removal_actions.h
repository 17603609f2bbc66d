// The removal actions on the real file system, registry and processes, through the
// ANSI forms of the system calls.
#pragma once

#include "removal_actions.h"

namespace tidewipe {

class SystemRemovalActions final : public RemovalActions {
public:
    bool RemoveDir(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool RemoveKey(RootKey root, const std::string& keyPath) override;
    bool RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName) override;
    // Runs the system directory's own regsvr32.exe, never one found elsewhere on the search path.
    void UnregisterDLL(const std::string& dllPath) override;
    void RunAndWait(const std::string& commandLine) override;
};

}  // namespace tidewipe
