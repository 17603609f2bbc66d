#include "system_keys.h"

#include <algorithm>
#include <array>
#include <string>

namespace tidewipe {

namespace {

// Shared keys below the first level, as seen from HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE, in lower case. A key of HKEY_CLASSES_ROOT is looked up as the
// same path below "software\classes", and the 32-bit view below
// "software\wow6432node" as the path without that step.
constexpr std::array<std::string_view, 27> kSharedKeys{
    // Vendors' subtrees that every program shares.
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
    "software\\microsoft\\windows nt",
    "software\\microsoft\\windows nt\\currentversion",
    // The registrations of COM and of the shell, where installations add sub-keys.
    "software\\classes\\clsid",
    "software\\classes\\interface",
    "software\\classes\\typelib",
    "software\\classes\\appid",
    "software\\classes\\*",
    "software\\classes\\allfilesystemobjects",
    "software\\classes\\directory",
    "software\\classes\\folder",
    "software\\classes\\drive",
    "software\\classes\\applications",
    "software\\classes\\systemfileassociations",
    // The machine's services and settings.
    "system\\currentcontrolset",
    "system\\currentcontrolset\\services",
};

constexpr std::string_view kClasses = "software\\classes\\";
constexpr std::string_view kSoftware = "software\\";
constexpr std::string_view kWow64 = "wow6432node\\";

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

bool StartsWith(std::string_view text, std::string_view head)
{
    return text.substr(0, head.size()) == head;
}

// The 32-bit view of a key names the same kind of key as the 64-bit one.
std::string WithoutWow64Step(std::string path)
{
    for (std::string_view parent : {kClasses, kSoftware})
        if (StartsWith(path, parent) && StartsWith(std::string_view(path).substr(parent.size()), kWow64))
            return path.erase(parent.size(), kWow64.size());
    return path;
}

bool IsShared(const std::string& path)
{
    const std::string plain = WithoutWow64Step(path);
    return std::find(kSharedKeys.begin(), kSharedKeys.end(), plain) != kSharedKeys.end();
}

}  // namespace

bool IsSystemKey(RootKey root, std::string_view keyPath)
{
    std::string path = Normalised(keyPath);
    if (path.empty()) return true;
    const size_t firstStep = path.find('\\');
    switch (root) {
    case RootKey::ClassesRoot:
        // The merged view of the machine's and the user's "Software\Classes".
        return path == "wow6432node" || IsShared(std::string(kClasses) + path);
    case RootKey::Users: {
        // The first level names the users' hives; below it, a hive is kept as
        // HKEY_CURRENT_USER is, and a user's "_Classes" hive as HKEY_CLASSES_ROOT.
        if (firstStep == std::string::npos) return true;
        const std::string hive = path.substr(0, firstStep);
        const std::string rest = path.substr(firstStep + 1);
        constexpr std::string_view kClassesHive = "_classes";
        if (hive.size() > kClassesHive.size() && hive.ends_with(kClassesHive))
            return IsSystemKey(RootKey::ClassesRoot, rest);
        return IsSystemKey(RootKey::CurrentUser, rest);
    }
    case RootKey::CurrentUser:
    case RootKey::LocalMachine:
    case RootKey::CurrentConfig:
        break;
    }
    return firstStep == std::string::npos || IsShared(path);
}

}  // namespace tidewipe
