// The running uninstaller's own file. A running program's file cannot be deleted, but
// it can be moved within its volume: when the log names it, or a directory that holds
// it, it is moved into the user's temporary folder under a name of its own, so that
// nothing of the uninstaller stays in the installation's folder, and Windows is asked
// to delete it there when it next restarts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win/file_identity.h"

namespace tidewipe {

// The user's temporary folder, with its closing backslash; empty when Windows does not tell.
std::wstring TemporaryFolder();

// The identities of the folders that hold the path, from the innermost outwards to its
// root, as far as each can be looked at.
std::vector<win::FileIdentity> FoldersAround(const std::wstring& path);

class ProgramFile {
public:
    explicit ProgramFile(std::wstring path) : path_(std::move(path)) {}

    // True while the file is in its place and the name names it, in any spelling.
    template <class Name>
    bool IsNamedBy(const Name& name)
    {
        const std::optional<win::FileIdentity> named = win::IdentityOf(name);
        return named && InPlace() && identity_ == *named;
    }
    // True while the file is in its place and the directory holds it, at any depth.
    template <class Name>
    bool IsHeldIn(const Name& directory)
    {
        const std::optional<win::FileIdentity> named = win::IdentityOf(directory);
        if (!named || !InPlace()) return false;
        for (const win::FileIdentity& folder : folders_)
            if (folder == *named) return true;
        return false;
    }

    // Moves the file into the temporary folder, never copying it: a folder on another
    // volume refuses. True when the file is gone from its place.
    bool MoveAway();
    // Where the file went; empty while it has not moved.
    const std::wstring& MovedTo() const noexcept { return movedTo_; }
    // Where the file was when the program started.
    const std::wstring& Path() const noexcept { return path_; }

private:
    // Looks at the file and its folders once, when first needed; false once it has
    // moved, or when it cannot be looked at.
    bool InPlace();

    std::wstring path_;
    bool looked_ = false;
    std::optional<win::FileIdentity> identity_;
    std::vector<win::FileIdentity> folders_;
    std::wstring movedTo_;
};

}  // namespace tidewipe
