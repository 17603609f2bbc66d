// Undoing one line of the uninstall log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "removal_actions.h"
#include "rtl/utf8.h"

namespace tidewipe {

// What a removal left in place.
enum class ItemKind { Directory, File, RegistryKey, RegistryValue, Library, Command };

struct Leftover {
    ItemKind kind;
    std::string path;                   // the entry's argument, backslashes collapsed
    Removal removal = Removal::Stayed;  // or AtRestart: Windows deletes it when it restarts

    bool operator==(const Leftover&) const = default;
};

// Skips the line or runs its entry's removal; never raises for a failed removal.
// Returns what stayed in place, or is left to the next restart: a directory, file, key or value that is still there,
// a root key, a key or value of Windows' own or a registration that does not lead to the
// installation's own files alone (never removed; gone when it is not there; see KeyStanding), a
// DLL whose path cannot be quoted, or a program still running when the bound of the
// wait was over (left running). What programs do is not judged.
// In a UTF-8 log an entry whose argument is not well-formed UTF-8 names nothing
// that can be told for sure: it does nothing, and what it names stays (a command
// line that is not run included).
std::optional<Leftover> UndoEntry(std::string_view line, RemovalActions& actions,
                                  rtl::TextEncoding encoding = rtl::TextEncoding::Ansi);

}  // namespace tidewipe
