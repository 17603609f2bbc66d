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

// What an entry names, by its action; none for a word that matches no action.
std::optional<ItemKind> KindOf(Action action)
{
    switch (action) {
    case Action::None:
        return std::nullopt;
    case Action::Directory:
        return ItemKind::Directory;
    case Action::File:
        return ItemKind::File;
    case Action::RegistryKey:
        return ItemKind::RegistryKey;
    case Action::RegistryValue:
        return ItemKind::RegistryValue;
    case Action::Library:
        return ItemKind::Library;
    case Action::Command:
        return ItemKind::Command;
    }
    return std::nullopt;
}

// Whether a key or value of the standing goes, asked where it leads only where that decides.
template <class Leads>
bool Goes(KeyStanding standing, Leads&& leads)
{
    switch (standing) {
    case KeyStanding::Windows:
        return false;
    case KeyStanding::Registration:
        return leads() == Lead::Own;
    case KeyStanding::Shared:
        return leads() != Lead::Elsewhere;
    case KeyStanding::Program:
        return true;
    }
    return false;
}

bool Readable(const std::string& argument, rtl::TextEncoding encoding)
{
    return encoding != rtl::TextEncoding::Utf8 || rtl::IsValidUtf8(argument);
}

}  // namespace

std::optional<Leftover> UndoEntry(std::string_view line, RemovalActions& actions, rtl::TextEncoding encoding)
{
    const std::optional<Entry> entry = ParseEntry(line);
    if (!entry) return std::nullopt;
    const std::string& argument = entry->argument;
    // Malformed UTF-8 would reach the system as replacement characters: a different
    // name, or a command line that nobody wrote.
    if (!Readable(argument, encoding)) {
        if (const std::optional<ItemKind> kind = KindOf(entry->action)) return Leftover{*kind, argument};
        return std::nullopt;
    }
    switch (entry->action) {
    case Action::None:
        return std::nullopt;
    case Action::Directory:
        return UnlessGone(actions.RemoveDir(argument), ItemKind::Directory, argument);
    case Action::File:
        return UnlessGone(actions.RemoveFile(argument), ItemKind::File, argument);
    case Action::RegistryKey: {
        const RegistryArgument parts = SplitRegistryArgument(argument);
        const RootKey root = RootKeyOf(parts.rootName);
        // A root key (an empty key path) and Windows' own keys are never removed,
        // whichever installation's log names them, and a registration only when it leads
        // to the installation's own files; one that is not there is gone.
        if (parts.keyPath.empty()) return Leftover{ItemKind::RegistryKey, argument};
        if (!Goes(StandingOfKey(root, parts.keyPath), [&] { return actions.KeyLeads(root, parts.keyPath); }))
            return StayedUnless(!actions.KeyExists(root, parts.keyPath), ItemKind::RegistryKey, argument);
        return StayedUnless(actions.RemoveKey(root, parts.keyPath), ItemKind::RegistryKey, argument);
    }
    case Action::RegistryValue: {
        const RegistryArgument parts = SplitRegistryArgument(argument);
        const RootKey root = RootKeyOf(parts.rootName);
        if (!Goes(StandingOfValue(root, parts.valueKey),
                  [&] { return actions.ValueLeads(root, parts.valueKey, parts.valueName); }))
            return StayedUnless(!actions.ValueExists(root, parts.valueKey, parts.valueName), ItemKind::RegistryValue,
                                argument);
        return StayedUnless(actions.RemoveValue(root, parts.valueKey, parts.valueName), ItemKind::RegistryValue,
                            argument);
    }
    case Action::Library:
        // A Windows path holds no double quote; one here would end the quoted path
        // early and hand the rest of the line to regsvr32 as switches.
        if (argument.find('"') != std::string::npos) return Leftover{ItemKind::Library, argument};
        return StayedUnless(actions.UnregisterDLL(argument), ItemKind::Library, argument);
    case Action::Command:
        return StayedUnless(actions.RunAndWait(argument), ItemKind::Command, argument);
    }
    return std::nullopt;
}

}  // namespace tidewipe
