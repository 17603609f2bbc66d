// The removal actions on the real file system, registry and processes: an ANSI log's
// texts go to the ANSI forms of the system calls, a UTF-8 log's to the Unicode forms.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "program_file.h"
#include "removal_actions.h"

namespace tidewipe {

class SystemRemovalActions final : public RemovalActions {
public:
    // The running program's own file is the one that a log may name and that is moved
    // away rather than deleted; tests name another.
    explicit SystemRemovalActions(std::wstring programFile = RunningProgramPath());

    void BeginWalk(rtl::TextEncoding encoding) override;
    // A directory that is this process's current directory is left for the temporary
    // folder when it is to go: a process's current directory cannot be removed.
    // A file in use (held open, a running program, a loaded DLL), an empty directory
    // held as another process's current directory, and then a directory that only such
    // items keep, is left to Windows to delete at its next restart, where Windows
    // allows it and the path is not on the network. A file that this user may not
    // delete stays. The program's own file, named or held in a directory that is to
    // go, is moved away (ProgramFile).
    Removal RemoveDir(const std::string& path) override;
    Removal RemoveFile(const std::string& path) override;
    bool RemoveKey(RootKey root, const std::string& keyPath) override;
    bool RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName) override;
    bool KeyExists(RootKey root, const std::string& keyPath) override;
    // Runs the system directory's own regsvr32.exe, never one found elsewhere on the search path.
    bool UnregisterDLL(const std::string& dllPath) override;
    bool RunAndWait(const std::string& commandLine) override;

    // How long each started program is waited for; none (the default): until it ends.
    void SetWaitLimit(std::optional<uint32_t> seconds);

    // Where the program's file went; empty while it has not moved.
    const std::wstring& ProgramMovedTo() const noexcept { return program_.MovedTo(); }

private:
    // The text as the system call of the log's kind takes it: the bytes themselves for
    // an ANSI log, the UTF-8 bytes made wide for a UTF-8 one.
    template <class Action>
    auto InLogText(const std::string& text, Action&& action);

    template <class Path>
    Removal RemoveDirNamed(const Path& path);
    template <class Path>
    Removal RemoveFileNamed(const Path& path);
    template <class Path>
    Removal DeleteAtRestart(const Path& path);
    bool HoldsOnlyWhatGoesAtRestart(const std::wstring& directory) const;

    rtl::TextEncoding encoding_ = rtl::TextEncoding::Ansi;
    ProgramFile program_;
    // The full paths, upper-cased, of what this object left to the next restart.
    std::set<std::wstring> atRestart_;
    DWORD waitMs_ = INFINITE;
};

}  // namespace tidewipe
