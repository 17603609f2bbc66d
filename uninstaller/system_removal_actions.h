// The removal actions on the real file system, registry and processes: an ANSI log's
// texts go to the ANSI forms of the system calls, a UTF-8 log's to the Unicode forms.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "log_path.h"
#include "program_file.h"
#include "registry_leads.h"
#include "removal_actions.h"
#include "rtl/string_list.h"
#include "win/process_paths.h"

namespace tidewipe {

// Not final: a test derives from it to refuse a chosen removal and hand the rest on.
class SystemRemovalActions : public RemovalActions {
public:
    // The running program's own file is the one that a log may name and that is moved
    // away rather than deleted; tests name another.
    explicit SystemRemovalActions(std::wstring programFile = win::ProgramPath());

    void BeginWalk(rtl::TextEncoding encoding, const std::vector<std::string>& lines) override;
    // A path that is not full means the folder that this object was made in (the
    // program's start folder), whatever the current directory is by then.
    // A directory that is this process's current directory is left for the system
    // folder when it is to go: a process's current directory cannot be removed.
    // A file in use (held open, a running program, a loaded DLL), and a directory held
    // as another process's current directory or kept by such files, is left to Windows
    // to delete at its next restart, where Windows allows it, nothing else stays in the
    // directory and the path is not on the network. A file that this user may not
    // delete stays. The program's own file, named or held in a directory that is to
    // go, is moved away (ProgramFile).
    Removal RemoveDir(const std::string& path) override;
    Removal RemoveFile(const std::string& path) override;
    bool RemoveKey(RootKey root, const std::string& keyPath) override;
    bool RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName) override;
    bool KeyExists(RootKey root, const std::string& keyPath) override;
    bool ValueExists(RootKey root, const std::string& keyPath, const std::string& valueName) override;
    // Weighed against what the walk's log removes: its files and folders (those in the
    // Windows folder apart), its keys (those below the classes' root as classes), and this
    // program's file.
    Lead KeyLeads(RootKey root, const std::string& keyPath) override;
    Lead ValueLeads(RootKey root, const std::string& keyPath, const std::string& valueName) override;
    // Programs start in the start folder while it is there, else in the current
    // directory. Runs the system directory's own regsvr32.exe, never one found
    // elsewhere on the search path, with the DLL's path made full.
    bool UnregisterDLL(const std::string& dllPath) override;
    bool RunAndWait(const std::string& commandLine) override;

    // True when a directory line of the log names a folder that holds the file, at any
    // depth and by any name, a path that is not full meaning the start folder; a drive's
    // or share's root, which is never removed, does not count.
    bool NamesAFolderAround(const rtl::TStringList& lines, rtl::TextEncoding encoding, const std::wstring& file) const;

    // How long each started program is waited for; none (the default): until it ends.
    void SetWaitLimit(std::optional<uint32_t> seconds);

    // Where the program's file went; empty while it has not moved.
    const std::wstring& ProgramMovedTo() const noexcept { return program_.MovedTo(); }

private:
    // The log's path decoded once; one that is not full made wide and full against the
    // start folder, where that changes it.
    LogPath InLogPath(const std::string& path) const;
    std::wstring InStartFolder(const std::string& path) const;
    // The start folder while it is there; empty (the current directory) once it is gone.
    std::wstring ProgramsStartIn() const;

    Removal RemoveDirNamed(const LogPath& path);
    Removal RemoveFileNamed(const LogPath& path);
    Removal DeleteAtRestart(const LogPath& path);
    bool HoldsNothingThatStays(const std::wstring& directory) const;
    // What the log removes, gathered when first asked.
    RegistryLeads& Leads();

    rtl::TextEncoding encoding_ = rtl::TextEncoding::Ansi;
    // The lines of the walk's log, for what it removes: there until the walk is over, and
    // read only while it lasts. None before the first walk.
    const std::vector<std::string>* lines_ = nullptr;
    std::optional<RegistryLeads> leads_;
    ProgramFile program_;
    // The current directory when this object was made: what a path that is not full means.
    std::wstring startFolder_;
    // The full paths, upper-cased, of what this object left to the next restart.
    std::set<std::wstring> atRestart_;
    DWORD waitMs_ = INFINITE;
};

}  // namespace tidewipe
