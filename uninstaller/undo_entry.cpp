#include "undo_entry.h"

#include "system_keys.h"

namespace tidewipe {

namespace {

std::optional<Leftover> StayedUnless(bool gone, ItemKind kind, const std::string& path)
{
    if (gone) return std::nullopt;
    return Leftover{kind, path};
}

std::optional<Leftover> UnlessGone(Removal removal, ItemKind kind, const std::string& path)
{
    if (removal == Removal::Gone) return std::nullopt;
    return Leftover{kind, path, removal};
}

}  // namespace

std::optional<Leftover> UndoEntry(std::string_view line, RemovalActions& actions)
{
    const std::optional<Entry> entry = ParseEntry(line);
    if (!entry) return std::nullopt;
    const std::string& argument = entry->argument;
    switch (entry->action) {
    case Action::None:
        return std::nullopt;
    case Action::CreateDir:
        return UnlessGone(actions.RemoveDir(argument), ItemKind::Directory, argument);
    case Action::CreateFile:
        return UnlessGone(actions.RemoveFile(argument), ItemKind::File, argument);
    case Action::CreateRegKey: {
        const RegistryArgument parts = SplitRegistryArgument(argument);
        const RootKey root = RootKeyOf(parts.rootName);
        // A root key (an empty key path) and the keys that Windows keeps are never
        // removed, whichever installation's log names them.
        if (IsSystemKey(root, parts.keyPath)) return Leftover{ItemKind::RegistryKey, argument};
        return StayedUnless(actions.RemoveKey(root, parts.keyPath), ItemKind::RegistryKey, argument);
    }
    case Action::CreateRegValue: {
        const RegistryArgument parts = SplitRegistryArgument(argument);
        return StayedUnless(actions.RemoveValue(RootKeyOf(parts.rootName), parts.valueKey, parts.valueName),
                            ItemKind::RegistryValue, argument);
    }
    case Action::RegisterDLL:
        // A Windows path holds no double quote; one here would end the quoted path
        // early and hand the rest of the line to regsvr32 as switches.
        if (argument.find('"') != std::string::npos) return Leftover{ItemKind::Library, argument};
        actions.UnregisterDLL(argument);
        return std::nullopt;
    case Action::Exec:
        actions.RunAndWait(argument);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tidewipe
