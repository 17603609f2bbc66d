// Undoing one line of the uninstall log.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "removal_actions.h"

namespace tidewipe {

// What a removal left in place.
enum class ItemKind { Directory, File, RegistryKey, RegistryValue, Library };

struct Leftover {
    ItemKind kind;
    std::string path;                   // the entry's argument, backslashes collapsed
    Removal removal = Removal::Stayed;  // or AtRestart: Windows deletes it when it restarts

    bool operator==(const Leftover&) const = default;
};

// Skips the line or runs its entry's removal; never raises for a failed removal.
// Returns what stayed in place, or is left to the next restart: a directory, file, key or value that is still there,
// a root key or a key that Windows keeps (never removed), or a DLL whose path cannot
// be quoted. Programs that are run are not judged.
std::optional<Leftover> UndoEntry(std::string_view line, RemovalActions& actions);

}  // namespace tidewipe
