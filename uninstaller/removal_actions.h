// The effects of undoing a log entry, behind one interface: the Win32 side touches
// the real file system, registry and processes; tests record the calls.
#pragma once

#include <string>

#include "uninstall_entry.h"

namespace tidewipe {

// What became of a file or directory: removed (or never there), still in place, or
// left to Windows to delete when it next restarts, because a program holds it.
enum class Removal { Gone, Stayed, AtRestart };

class RemovalActions {
public:
    virtual ~RemovalActions() = default;

    // Each removal tells whether its target is gone afterwards: it was removed,
    // or it was not there. A failure is not reported otherwise.
    virtual Removal RemoveDir(const std::string& path) = 0;  // only an empty one
    virtual Removal RemoveFile(const std::string& path) = 0;
    virtual bool RemoveKey(RootKey root, const std::string& keyPath) = 0;  // with its sub-keys
    // Deletes the value only when its key exists; never creates the key.
    virtual bool RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName) = 0;

    // Programs are run and waited for; what they do is theirs.
    virtual void UnregisterDLL(const std::string& dllPath) = 0;
    virtual void RunAndWait(const std::string& commandLine) = 0;
};

}  // namespace tidewipe
