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
    // lower-cased, of the keys that it removes ("clsid\{...}", "dayglass.table");
    // ownKeys: the keys that it removes and that are not Windows' own, each as OwnKeyName
    // gives it.
    RegistryLeads(std::set<std::wstring> ownFiles, std::set<std::wstring> ownClasses, std::set<std::wstring> ownKeys);

    // How a path stands among ownFiles: full, upper-cased, without a closing backslash.
    static std::wstring FileKey(const std::wstring& path);
    // How a key stands among ownKeys: its root and its path, lower-cased (ASCII letters),
    // with single backslashes and none at either end.
    static std::wstring OwnKeyName(HKEY root, const std::wstring& keyPath);

    // The key with everything below it. An extension's key ("\.tbl") leads where the
    // class it names does.
    Lead OfKey(HKEY root, const std::wstring& keyPath, bool extension);
    // One value; the default value of an extension's key leads where its class does.
    Lead OfValue(HKEY root, const std::wstring& keyPath, const std::wstring& valueName, bool extension);
    // The key of an entry that a value stands for (EntryKeyOfValue): where it leads while
    // it is there; the installation's own once it has gone, when the log removes it or a
    // key that holds it.
    Lead OfEntryKey(HKEY root, const std::wstring& keyPath);
    // The same for the key whose path is the value's data after the start.
    Lead OfEntryKeyInData(HKEY root, const std::wstring& keyPath, const std::wstring& valueName,
                          const std::wstring& start);

private:
    struct Found {
        bool own = false;
        bool elsewhere = false;
    };

    // How a text of a value reads: any text, looked at for the paths in it; an
    // extension's class name; a verb's command line, whose program may stand at its start
    // by its bare name, extension or none.
    enum class Reading { Text, ClassName, CommandLine };

    // Each returns false when it could not look at everything (a key that exists but
    // cannot be read, or more than the budget): what it did not see may lead elsewhere.
    bool LookInKey(HKEY parent, const std::wstring& path, bool followClasses, bool extension, Found& found);
    bool LookInText(const std::wstring& text, bool followClasses, Reading reading, Found& found);
    bool FollowClass(const std::wstring& classPath, Found& found);
    bool LookForProgram(const std::wstring& text, bool commandLine, Found& found);
    bool LookForPaths(const std::wstring& text, Found& found);
    void JudgePath(std::wstring candidate, Found& found);

    std::set<std::wstring> ownFiles_;
    // The folders that hold them: the installation's place, which an entry names (its
    // InstallLocation) also where the folder was there before and stays.
    std::set<std::wstring> ownPlaces_;
    std::set<std::wstring> ownClasses_;
    std::set<std::wstring> ownKeys_;
    std::wstring windowsFolder_;
    // Where a program named without a path is looked for: the system folder, the Windows
    // folder and the folders of PATH, separated by semicolons.
    std::wstring searchPath_;
    int budget_ = 0;
};

}  // namespace tidewipe
