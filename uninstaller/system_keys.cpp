#include "system_keys.h"

#include <algorithm>
#include <array>
#include <string>

namespace tidewipe {

namespace {

// Keys below the first level that every program shares, as seen from HKEY_CURRENT_USER
// and HKEY_LOCAL_MACHINE, in lower case: each is kept itself, while the keys that
// installations make below it (a vendor's key, an Uninstall entry, a Run entry) are theirs.
constexpr std::array<std::string_view, 12> kSharedKeys{
    "software\\microsoft",
    "software\\classes",
    "software\\policies",
    "software\\wow6432node",
    "software\\microsoft\\windows",
    "software\\microsoft\\windows\\currentversion",
    "software\\microsoft\\windows\\currentversion\\run",
    "software\\microsoft\\windows\\currentversion\\runonce",
    "software\\microsoft\\windows\\currentversion\\uninstall",
    "software\\microsoft\\windows\\currentversion\\app paths",
    "software\\microsoft\\windows\\currentversion\\explorer",
    "software\\microsoft\\windows\\currentversion\\shell extensions",
};

// Subtrees that are Windows' own, kept whole with everything below them.
// - "Windows NT\CurrentVersion": the system's own settings (Winlogon, Image File Execution
//   Options, Fonts, ProfileList, Schedule, ...); Microsoft documents each of them as a
//   setting of Windows, none as a place for an installation's keys.
// - "Cryptography": the machine's cryptographic providers and its MachineGuid.
// - "Windows\CurrentVersion\Policies": what group policy sets.
constexpr std::array<std::string_view, 4> kWindowsSubtrees{
    "software\\microsoft\\windows nt",
    "software\\microsoft\\cryptography",
    "software\\microsoft\\windows\\currentversion\\policies",
    "software\\policies",
};

// HKEY_LOCAL_MACHINE's hives other than SOFTWARE are the machine's own configuration:
// SYSTEM holds every control set (CurrentControlSet is a link to one of ControlSet001,
// ControlSet002, ...) with the services, drivers, the event log and the hardware
// profiles; HARDWARE, SAM, SECURITY and the boot store belong to the system alone. A
// service is removed through the Service Control Manager (DeleteService), never by
// deleting its key, so no log line has a reason to delete anything there.
constexpr std::array<std::string_view, 5> kMachineHives{"system", "hardware", "sam", "security", "bcd00000000"};

// The containers of HKEY_CLASSES_ROOT whose sub-keys installations register and own:
// COM classes, interfaces, type libraries and application ids by their GUID, the
// per-program entries under "Applications" ("app.exe"), and the per-type verbs of
// "SystemFileAssociations". The container itself is kept, its sub-keys are not.
constexpr std::array<std::string_view, 6> kClassContainers{
    "clsid", "interface", "typelib", "appid", "applications", "systemfileassociations",
};

// The file name extensions that Windows registers itself, by their kinds:
// - what it runs: the default PATHEXT of cmd.exe (.com .exe .bat .cmd .vbs .vbe .js
//   .jse .wsf .wsh .msc) and the other program types of the shell (.scr .cpl .pif .hta
//   .msi .msp .msu .appx .ps1);
// - its own system files: libraries and drivers (.dll .ocx .sys .drv .cat .mui), setup
//   information (.inf .ini .reg), help (.chm .hlp);
// - the shell's own objects: shortcuts and places (.lnk .url .scf .library-ms
//   .search-ms .searchconnector-ms .theme .themepack .deskthemepack);
// - the types of the programs that come with Windows (Notepad, Paint, Photos, Media
//   Player, the archive and disc-image folders, the browser): .txt .log .xml .htm .html
//   .mht .rtf .bmp .jpg .jpeg .png .gif .ico .tif .tiff .wav .mp3 .mp4 .wma .wmv .avi
//   .zip .cab .iso .vhd .vhdx.
// Sources: "PATHEXT" in cmd.exe's help (set /?), "File Types and File Associations" and
// "Shell Links" in the Windows Shell documentation, and the extensions under HKCR of a
// newly installed Windows.
constexpr std::array<std::string_view, 70> kWindowsExtensions{
    ".com",
    ".exe",
    ".bat",
    ".cmd",
    ".vbs",
    ".vbe",
    ".js",
    ".jse",
    ".wsf",
    ".wsh",
    ".msc",
    ".scr",
    ".cpl",
    ".pif",
    ".hta",
    ".msi",
    ".msp",
    ".msu",
    ".appx",
    ".ps1",
    ".dll",
    ".ocx",
    ".sys",
    ".drv",
    ".cat",
    ".mui",
    ".inf",
    ".ini",
    ".reg",
    ".chm",
    ".hlp",
    ".lnk",
    ".url",
    ".scf",
    ".library-ms",
    ".search-ms",
    ".searchconnector-ms",
    ".theme",
    ".themepack",
    ".deskthemepack",
    ".txt",
    ".log",
    ".xml",
    ".htm",
    ".html",
    ".mht",
    ".rtf",
    ".bmp",
    ".jpg",
    ".jpeg",
    ".png",
    ".gif",
    ".ico",
    ".tif",
    ".tiff",
    ".wav",
    ".mp3",
    ".mp4",
    ".wma",
    ".wmv",
    ".avi",
    ".zip",
    ".cab",
    ".iso",
    ".vhd",
    ".vhdx",
    ".cer",
    ".crt",
    ".p7b",
    ".pfx",
};

// The verbs that Windows itself puts under a type's "shell" key ("Canonical Verbs" in
// the Shell documentation, and the verbs of the types above).
constexpr std::array<std::string_view, 14> kWindowsVerbs{
    "open",    "opennew", "edit",   "print",      "printto", "runas",   "runasuser",
    "explore", "find",    "openas", "properties", "play",    "preview", "cmd",
};

constexpr std::string_view kClasses = "software\\classes";
constexpr std::string_view kWow64 = "wow6432node";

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

// True when the path is the step itself or lies below it.
bool IsAtOrBelow(std::string_view path, std::string_view step)
{
    return path == step || (path.size() > step.size() && path.starts_with(step) && path[step.size()] == '\\');
}

// Windows' own class: one of its extensions, or a first-level name that is neither an
// extension nor a ProgID of the documented form "Vendor.Program[.Version]". Those are
// the ProgIDs and classes of the system itself ("exefile", "lnkfile", "txtfile"), the
// URL protocols ("http", "mailto"), the shell's own classes ("*", "Directory",
// "Folder", "Drive", "AllFilesystemObjects") and the containers above. A dotted ProgID
// whose vendor is Microsoft or Windows is the system's too.
bool IsWindowsClass(std::string_view name)
{
    if (name.starts_with('.')) return Contains(kWindowsExtensions, name);
    if (name.find('.') == std::string_view::npos) return true;
    return name.starts_with("microsoft.") || name.starts_with("windows.");
}

// A key of a class: a verb under "shell" that Windows did not put there is an
// installation's own, and so is what it holds; every other key of Windows' own class
// (its verbs, its handlers under "shellex", its icon, its command lines) is kept.
bool IsKeptInWindowsClass(std::string_view rest)
{
    if (rest.empty()) return true;
    if (FirstStep(rest) != "shell") return true;
    const std::string_view verb = FirstStep(AfterFirstStep(rest));
    return verb.empty() || Contains(kWindowsVerbs, verb);
}

// The rule for a path below the classes' root (HKEY_CLASSES_ROOT, "Software\Classes"
// of either hive, a user's "_Classes" hive); the 32-bit view below "Wow6432Node" is
// judged as the 64-bit one, and the view's own key is kept.
bool IsSystemClass(std::string_view path)
{
    if (path.empty()) return true;
    if (FirstStep(path) == kWow64) return IsSystemClass(AfterFirstStep(path));
    const std::string_view name = FirstStep(path);
    const std::string_view rest = AfterFirstStep(path);
    if (Contains(kClassContainers, name)) return rest.empty();
    if (IsWindowsClass(name)) return IsKeptInWindowsClass(rest);
    return false;
}

// The rule for a path below HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE (or a user's hive).
bool IsSystemSoftwareKey(std::string_view path, bool machine)
{
    if (path.empty() || path.find('\\') == std::string_view::npos) return true;  // the root and its first level
    if (machine && Contains(kMachineHives, FirstStep(path))) return true;
    if (FirstStep(path) != "software") return false;
    std::string plain(path);
    // The 32-bit view names the same keys as the 64-bit one.
    const std::string_view afterSoftware = AfterFirstStep(path);
    if (FirstStep(afterSoftware) == kWow64) {
        const std::string_view rest = AfterFirstStep(afterSoftware);
        if (rest.empty()) return true;
        plain = "software\\" + std::string(rest);
    }
    if (IsAtOrBelow(plain, kClasses))
        return plain == kClasses || IsSystemClass(std::string_view(plain).substr(kClasses.size() + 1));
    if (Contains(kSharedKeys, plain)) return true;
    return std::any_of(kWindowsSubtrees.begin(), kWindowsSubtrees.end(),
                       [&](std::string_view subtree) { return IsAtOrBelow(plain, subtree); });
}

}  // namespace

bool IsSystemKey(RootKey root, std::string_view keyPath)
{
    const std::string path = Normalised(keyPath);
    switch (root) {
    case RootKey::ClassesRoot:
        // The merged view of the machine's and the user's "Software\Classes".
        return IsSystemClass(path);
    case RootKey::Users: {
        // The first level names the users' hives; below it, a hive is kept as
        // HKEY_CURRENT_USER is, and a user's "_Classes" hive as HKEY_CLASSES_ROOT.
        if (path.find('\\') == std::string::npos) return true;
        const std::string_view hive = FirstStep(path);
        const std::string_view rest = AfterFirstStep(path);
        constexpr std::string_view kClassesHive = "_classes";
        if (hive.size() > kClassesHive.size() && hive.ends_with(kClassesHive)) return IsSystemClass(rest);
        return IsSystemSoftwareKey(rest, false);
    }
    case RootKey::CurrentConfig:
        // A view of the current control set's hardware profile.
        return true;
    case RootKey::LocalMachine:
        return IsSystemSoftwareKey(path, true);
    case RootKey::CurrentUser:
        break;
    }
    return IsSystemSoftwareKey(path, false);
}

}  // namespace tidewipe
