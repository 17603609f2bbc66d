// The effects of undoing a log entry, behind one interface: the Win32 side touches
// the real file system, registry and processes; tests record the calls.
#pragma once

#include <string>
#include <vector>

#include "rtl/utf8.h"
#include "uninstall_entry.h"

namespace tidewipe {

// What became of a file or directory: removed (or never there), still in place, or
// left to Windows to delete when it next restarts, because a program holds it.
enum class Removal { Gone, Stayed, AtRestart };

// What a registry key (with everything below it) or value leads to: no file at all,
// only files and folders that the log removes (the installation's own), or a file or
// folder that exists and that the log does not remove (Windows', the user's, another
// product's), which wins over the installation's own.
enum class Lead { Nowhere, Own, Elsewhere };

class RemovalActions {
public:
    virtual ~RemovalActions() = default;

    // Told once, before the first removal of a walk: how the texts handed over read (the
    // log's bytes, in the ANSI code page or in UTF-8), and the log's lines, which stay
    // there until the walk is over: what the log removes is known before any of it goes.
    virtual void BeginWalk(rtl::TextEncoding encoding, const std::vector<std::string>& lines) = 0;

    // Each removal tells whether its target is gone afterwards: it was removed,
    // or it was not there. A failure is not reported otherwise.
    virtual Removal RemoveDir(const std::string& path) = 0;  // only an empty one
    virtual Removal RemoveFile(const std::string& path) = 0;
    virtual bool RemoveKey(RootKey root, const std::string& keyPath) = 0;  // with its sub-keys
    // Deletes the value only when its key exists; never creates the key.
    virtual bool RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName) = 0;
    // Whether the key is there, looked at without changing it: a key that is never
    // removed counts as gone when it is not there.
    virtual bool KeyExists(RootKey root, const std::string& keyPath) = 0;
    virtual bool ValueExists(RootKey root, const std::string& keyPath, const std::string& valueName) = 0;
    // Where the key and everything below it, or the value, leads: the paths in their
    // data, and the classes they name by GUID (or, for an extension, by name).
    virtual Lead KeyLeads(RootKey root, const std::string& keyPath) = 0;
    virtual Lead ValueLeads(RootKey root, const std::string& keyPath, const std::string& valueName) = 0;

    // Programs are run and waited for; what they do is theirs. False when a program is
    // still running once the wait's bound (where there is one) is over: it is left
    // running, and the walk goes on.
    virtual bool UnregisterDLL(const std::string& dllPath) = 0;
    virtual bool RunAndWait(const std::string& commandLine) = 0;
};

}  // namespace tidewipe
