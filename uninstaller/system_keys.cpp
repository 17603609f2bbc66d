#include "system_keys.h"

#include <algorithm>
#include <array>

namespace tidewipe {

namespace {

constexpr std::string_view kWow64 = "wow6432node";
constexpr std::string_view kClassesHive = "_classes";

// The keys that Windows makes at the first level of every user's hive besides Software
// (the layout of a new profile's NTUSER.DAT and of HKEY_USERS\.DEFAULT).
constexpr std::array<std::string_view, 12> kUserHiveKeys{
    "appevents",       "console", "control panel", "environment", "eudc",   "identities",
    "keyboard layout", "network", "printers",      "remote",      "system", "volatile environment",
};

// The containers of the classes' root whose sub-keys programs register by GUID or by
// program name: the container is Windows', each key in it a registration.
constexpr std::array<std::string_view, 6> kClassContainers{
    "clsid", "interface", "typelib", "appid", "applications", "systemfileassociations",
};

// The keys of Software\Microsoft\Windows\CurrentVersion whose sub-keys are entries that
// programs make for themselves.
constexpr std::array<std::string_view, 2> kEntryKeys{"uninstall", "app paths"};
constexpr std::string_view kCurrentVersion = "microsoft\\windows\\currentversion";

// Windows' keys beside Microsoft's at the first level of Software that programs register
// in: the clients of each kind (mail, the browsers of the start menu, ...), the programs
// that name their capabilities, ODBC's data sources and drivers. Each key matched here
// (a "*" stands for any one step) is Windows'; every other key below them is one
// program's entry, and other programs' stand beside it.
constexpr std::array<std::string_view, 7> kSoftwareContainers{
    "clients",
    "clients\\*",
    "registeredapplications",
    "odbc",
    "odbc\\*",
    "odbc\\odbc.ini\\odbc data sources",
    "odbc\\odbcinst.ini\\odbc drivers",
};

// Windows' keys at the first level of Software that hold no program's entry: the
// policies, and the environment that a new user's profile starts with.
constexpr std::array<std::string_view, 2> kWindowsSoftwareKeys{"policies", "defaultuserenvironment"};

// The key at Software's first level that holds a hive of its own for programs that run
// with low integrity ("AppDataLow\Software\<vendor>").
constexpr std::string_view kLowIntegrityHive = "appdatalow";

// The keys below Software whose values each stand for an entry with a key of its own in
// the same hive: the programs that name their capabilities (the data names the key, below
// the hive), and ODBC's lists of data sources and drivers (each named as its key beside
// the list is).
constexpr std::string_view kCapabilityList = "registeredapplications";
constexpr std::array<std::string_view, 2> kOdbcLists{
    "odbc\\odbc.ini\\odbc data sources",
    "odbc\\odbcinst.ini\\odbc drivers",
};

// The keys below Software whose values are entries that programs make for themselves:
// what starts with the user, and the lists above.
constexpr std::array<std::string_view, 5> kEntryValueKeys{
    "microsoft\\windows\\currentversion\\run",
    "microsoft\\windows\\currentversion\\runonce",
    kCapabilityList,
    kOdbcLists[0],
    kOdbcLists[1],
};

// Lower-cased (ASCII letters), runs of backslashes as one, none at either end.
std::string Normalised(std::string_view keyPath)
{
    std::string path;
    for (char c : keyPath) {
        if (c == '\\' && (path.empty() || path.back() == '\\')) continue;
        path.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The first step of a path, and the rest after its backslash (empty when none).
std::string_view FirstStep(std::string_view path)
{
    return path.substr(0, path.find('\\'));
}
std::string_view AfterFirstStep(std::string_view path)
{
    const size_t slash = path.find('\\');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
}

// The path with the 32-bit view's step left out where it stands first.
std::string_view WithoutView(std::string_view path)
{
    return FirstStep(path) == kWow64 ? AfterFirstStep(path) : path;
}

// Below a classes' root: the root, Windows Installer's data and the containers are
// Windows'; every class, and every key in a container, is a registration.
KeyStanding ClassStanding(std::string_view path)
{
    if (FirstStep(path) == kWow64) path = AfterFirstStep(path);
    if (path.empty() || FirstStep(path) == "installer") return KeyStanding::Windows;
    if (Contains(kClassContainers, FirstStep(path)) && AfterFirstStep(path).empty()) return KeyStanding::Windows;
    return KeyStanding::Registration;
}

// Whether the path's steps are the pattern's, a "*" of the pattern matching any one step.
bool MatchesSteps(std::string_view path, std::string_view pattern)
{
    for (;;) {
        const std::string_view step = FirstStep(pattern);
        if (path.empty() || (step != "*" && step != FirstStep(path))) return false;
        path = AfterFirstStep(path);
        pattern = AfterFirstStep(pattern);
        if (pattern.empty()) return path.empty();
    }
}

// Below Software\Microsoft: Windows' but for the entries that programs make in Uninstall
// and App Paths.
KeyStanding MicrosoftStanding(std::string_view path)
{
    if (path.size() > kCurrentVersion.size() + 1 && path.starts_with(kCurrentVersion) &&
        path[kCurrentVersion.size()] == '\\') {
        const std::string_view inside = path.substr(kCurrentVersion.size() + 1);
        if (Contains(kEntryKeys, FirstStep(inside)) && !AfterFirstStep(inside).empty())
            return KeyStanding::Registration;
    }
    return KeyStanding::Windows;
}

// Below Software (of the machine or of a user): a vendor's key is the program's; the
// classes are judged as classes; Microsoft's key, the policies and the containers that
// programs register in are Windows', and each entry in a container a registration; the
// low-integrity programs' hive is judged as Software is.
KeyStanding SoftwareStanding(std::string_view path)
{
    path = WithoutView(path);
    if (path.empty()) return KeyStanding::Windows;
    const std::string_view name = FirstStep(path);
    if (name == "classes") return ClassStanding(AfterFirstStep(path));
    if (name == "microsoft") return MicrosoftStanding(path);
    if (Contains(kWindowsSoftwareKeys, name)) return KeyStanding::Windows;
    if (name == kLowIntegrityHive) {
        const std::string_view inHive = AfterFirstStep(path);
        return FirstStep(inHive) == "software" ? SoftwareStanding(AfterFirstStep(inHive)) : KeyStanding::Windows;
    }
    const auto matches = [path](std::string_view container) { return MatchesSteps(path, container); };
    if (std::any_of(kSoftwareContainers.begin(), kSoftwareContainers.end(), matches)) return KeyStanding::Windows;
    const auto holds = [name](std::string_view container) { return FirstStep(container) == name; };
    if (std::any_of(kSoftwareContainers.begin(), kSoftwareContainers.end(), holds)) return KeyStanding::Registration;
    return KeyStanding::Program;
}

// Below HKEY_LOCAL_MACHINE\SYSTEM: every control set is Windows', but for a service's own
// key and an event source's (Services\EventLog\<log>\<source>) with what they hold.
KeyStanding SystemStanding(std::string_view path)
{
    const std::string_view controlSet = FirstStep(path);
    if (controlSet != "currentcontrolset" && !controlSet.starts_with("controlset")) return KeyStanding::Windows;
    const std::string_view inControlSet = AfterFirstStep(path);
    if (FirstStep(inControlSet) != "services") return KeyStanding::Windows;
    const std::string_view service = AfterFirstStep(inControlSet);
    if (service.empty()) return KeyStanding::Windows;
    if (FirstStep(service) != "eventlog") return KeyStanding::Registration;
    const std::string_view source = AfterFirstStep(AfterFirstStep(service));
    return source.empty() ? KeyStanding::Windows : KeyStanding::Registration;
}

KeyStanding UserStanding(std::string_view path)
{
    if (path.empty()) return KeyStanding::Windows;
    const std::string_view name = FirstStep(path);
    if (name == "software") return SoftwareStanding(AfterFirstStep(path));
    return Contains(kUserHiveKeys, name) ? KeyStanding::Windows : KeyStanding::Program;
}

KeyStanding MachineStanding(std::string_view path)
{
    const std::string_view name = FirstStep(path);
    if (name == "software") return SoftwareStanding(AfterFirstStep(path));
    if (name == "system") return SystemStanding(AfterFirstStep(path));
    // The root, HARDWARE, SAM, SECURITY, the boot store: the machine's alone.
    return KeyStanding::Windows;
}

// A path below HKEY_USERS: the hive's name, and the rest.
bool IsClassesHive(std::string_view hive)
{
    return hive.size() > kClassesHive.size() && hive.ends_with(kClassesHive);
}

// A key of the machine's or a user's own hive: the path below the hive, and the hive's
// step where the root holds several (HKEY_USERS). None for a classes' hive or a root
// that holds no such hive.
struct HivePath {
    std::string_view hive;
    std::string_view inHive;
    bool user = false;
};
std::optional<HivePath> InOwnHive(RootKey root, std::string_view path)
{
    switch (root) {
    case RootKey::CurrentUser:
        return HivePath{.hive = {}, .inHive = path, .user = true};
    case RootKey::LocalMachine:
        return HivePath{.hive = {}, .inHive = path, .user = false};
    case RootKey::Users:
        if (IsClassesHive(FirstStep(path))) return std::nullopt;
        return HivePath{.hive = FirstStep(path), .inHive = AfterFirstStep(path), .user = true};
    case RootKey::ClassesRoot:
    case RootKey::CurrentConfig:
        break;
    }
    return std::nullopt;
}

}  // namespace

KeyStanding StandingOfKey(RootKey root, std::string_view keyPath)
{
    const std::string path = Normalised(keyPath);
    switch (root) {
    case RootKey::ClassesRoot:
        return ClassStanding(path);
    case RootKey::Users: {
        // The first level names the users' hives.
        if (path.find('\\') == std::string::npos) return KeyStanding::Windows;
        const std::string_view hive = FirstStep(path);
        return IsClassesHive(hive) ? ClassStanding(AfterFirstStep(path)) : UserStanding(AfterFirstStep(path));
    }
    case RootKey::CurrentConfig:
        // A view of the current control set's hardware profile.
        return KeyStanding::Windows;
    case RootKey::LocalMachine:
        return MachineStanding(path);
    case RootKey::CurrentUser:
        break;
    }
    return UserStanding(path);
}

KeyStanding StandingOfValue(RootKey root, std::string_view keyPath)
{
    const std::string path = Normalised(keyPath);
    // Windows keeps no value in a root itself: one there was put by a program.
    if (path.empty()) return KeyStanding::Program;
    if (const std::optional<HivePath> key = InOwnHive(root, path)) {
        if (key->user && key->inHive == "environment") return KeyStanding::Shared;
        if (FirstStep(key->inHive) == "software" && Contains(kEntryValueKeys, WithoutView(AfterFirstStep(key->inHive))))
            return KeyStanding::Registration;
    }
    return StandingOfKey(root, keyPath);
}

std::optional<EntryKey> EntryKeyOfValue(RootKey root, std::string_view keyPath)
{
    const std::string path = Normalised(keyPath);
    const std::optional<HivePath> key = InOwnHive(root, path);
    if (!key || FirstStep(key->inHive) != "software") return std::nullopt;
    const std::string_view list = WithoutView(AfterFirstStep(key->inHive));
    if (list == kCapabilityList)
        return EntryKey{.start = key->hive.empty() ? std::string() : std::string(key->hive) + '\\', .fromData = true};
    if (Contains(kOdbcLists, list)) return EntryKey{.start = path.substr(0, path.rfind('\\') + 1), .fromData = false};
    return std::nullopt;
}

std::optional<std::string> ClassPathOf(RootKey root, std::string_view keyPath)
{
    const std::string path = Normalised(keyPath);
    std::string_view classPath;
    const auto belowClasses = [](std::string_view inHive) -> std::optional<std::string_view> {
        if (FirstStep(inHive) != "software") return std::nullopt;
        const std::string_view software = WithoutView(AfterFirstStep(inHive));
        if (FirstStep(software) != "classes") return std::nullopt;
        return AfterFirstStep(software);
    };
    switch (root) {
    case RootKey::ClassesRoot:
        classPath = path;
        break;
    case RootKey::Users:
        if (IsClassesHive(FirstStep(path))) {
            classPath = AfterFirstStep(path);
            break;
        }
        if (const auto below = belowClasses(AfterFirstStep(path))) {
            classPath = *below;
            break;
        }
        return std::nullopt;
    case RootKey::CurrentUser:
    case RootKey::LocalMachine:
        if (const auto below = belowClasses(path)) {
            classPath = *below;
            break;
        }
        return std::nullopt;
    case RootKey::CurrentConfig:
        return std::nullopt;
    }
    classPath = WithoutView(classPath);
    if (classPath.empty()) return std::nullopt;
    return std::string(classPath);
}

}  // namespace tidewipe
