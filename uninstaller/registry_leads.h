// Where a registry key or value leads, read from the registry: the files and folders
// named in its data, and the classes that it names, weighed against what the log removes.
#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "removal_actions.h"

namespace tidewipe {

class RegistryLeads {
public:
    // ownFiles: the full paths, upper-cased, of the files and folders that the log
    // removes (none in the Windows folder); ownClasses: the paths below the classes' root,
    // lower-cased, of the keys that it removes ("clsid\{...}", "dayglass.table").
    RegistryLeads(std::set<std::wstring> ownFiles, std::set<std::wstring> ownClasses);

    // How a path stands among ownFiles: full, upper-cased, without a closing backslash.
    static std::wstring FileKey(const std::wstring& path);

    // The key with everything below it. An extension's key ("\.tbl") leads where the
    // class it names does.
    Lead OfKey(HKEY root, const std::wstring& keyPath, bool extension);
    // One value; the default value of an extension's key leads where its class does.
    Lead OfValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName, bool extension);

private:
    struct Found {
        bool own = false;
        bool elsewhere = false;
    };

    // Each returns false when it could not look at everything (a key that exists but
    // cannot be read, or more than the budget): what it did not see may lead elsewhere.
    bool LookInKey(HKEY parent, const std::wstring& path, bool followClasses, bool extension, Found& found);
    bool LookInText(const std::wstring& text, bool followClasses, bool asClassName, Found& found);
    bool FollowClass(const std::wstring& classPath, Found& found);
    bool LookForPaths(const std::wstring& text, Found& found);
    void JudgePath(std::wstring candidate, Found& found);

    std::set<std::wstring> ownFiles_;
    // The folders that hold them: the installation's place, which an entry names (its
    // InstallLocation) also where the folder was there before and stays.
    std::set<std::wstring> ownPlaces_;
    std::set<std::wstring> ownClasses_;
    std::wstring windowsFolder_;
    int budget_ = 0;
};

}  // namespace tidewipe
