// Where a registry key stands: in Windows' own part of the registry, which no log line
// removes, among the registrations of programs, which go only when they lead to the
// installation's own files, or in a program's own key. Portable: the standing is read
// from the key's path alone, in any letter case and with any backslashes; what a
// registration leads to is looked at by the removal actions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "uninstall_entry.h"

namespace tidewipe {

enum class KeyStanding {
    // The roots and Windows' own settings: the machine's hives beside SOFTWARE but for a
    // service's or an event source's own key, the keys that Windows makes in a user's
    // hive (Control Panel, Keyboard Layout, ...), all of Software\Microsoft and the
    // policies but for the entries of Uninstall and App Paths, the containers that
    // programs register in beside Microsoft's key (Clients and each kind of client,
    // RegisteredApplications, ODBC and its files), the classes' root, the containers of
    // classes (CLSID, Interface, TypeLib, AppID, ...), Windows Installer's data and the
    // 32-bit views' own keys. Never removed.
    Windows,
    // What a program registers: a class (an extension, ProgID, protocol, COM class,
    // interface or type library) with its verbs and handlers, a service, an event
    // source, an entry of Uninstall or App Paths, a client, an ODBC data source or
    // driver, a value of Run, RunOnce, RegisteredApplications or ODBC's lists. It goes
    // only when it leads to the installation's own files.
    Registration,
    // A value that Windows and programs alike keep in one key, a variable of the user's
    // environment: it goes unless it leads to a file or folder that stays.
    Shared,
    // A program's own key, such as Software\<vendor> or a vendor's key at the first level
    // of a user's hive, and its values: it goes.
    Program,
};

// The standing of the key at the path below the root.
KeyStanding StandingOfKey(RootKey root, std::string_view keyPath);
// The standing of a value of the key at the path: as the key's, but for a value in a
// root itself (a program's), a value of Run, RunOnce, RegisteredApplications or ODBC's
// lists (a registration) and a variable of the user's environment (shared).
KeyStanding StandingOfValue(RootKey root, std::string_view keyPath);

// The key of an entry that a value stands for, below the same root: the value leads
// where that key does. An application of RegisteredApplications stands for the key of its
// capabilities, which its data names below the hive; a data source or a driver of ODBC's
// lists for the key of its own name beside the list.
struct EntryKey {
    // The key's path begins with this (the hive's step below HKEY_USERS, or the list's
    // parent, "software\odbc\odbc.ini\"), lower-cased (ASCII letters); the value's data
    // or its name follows.
    std::string start;
    bool fromData = false;
};
// None for a value of any other key.
std::optional<EntryKey> EntryKeyOfValue(RootKey root, std::string_view keyPath);

// The path of a key below a classes' root (HKEY_CLASSES_ROOT, Software\Classes of either
// hive, a user's "_Classes" hive), lower-cased (ASCII letters), single backslashes, the
// 32-bit view's step left out ("clsid\{...}", "dayglass.table\shell\open"); none for a
// key elsewhere or the classes' root itself.
std::optional<std::string> ClassPathOf(RootKey root, std::string_view keyPath);

}  // namespace tidewipe
