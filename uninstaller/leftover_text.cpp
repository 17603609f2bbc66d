#include "leftover_text.h"

#include <algorithm>

namespace tidewipe {

namespace {

const char* KindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Directory:
        return "Directory";
    case ItemKind::File:
        return "File";
    case ItemKind::RegistryKey:
        return "Registry key";
    case ItemKind::RegistryValue:
        return "Registry value";
    case ItemKind::Library:
        return "DLL";
    case ItemKind::Command:
        return "Command";
    }
    return "Item";
}

}  // namespace

std::string LeftoverLine(const WalkItem& item)
{
    return std::string(KindName(item.kind)) + ": " + item.path;
}

std::string LeftoverReport(const std::vector<WalkItem>& items)
{
    std::string report;
    for (const WalkItem& item : items)
        if (item.removal == Removal::Stayed) report += LeftoverLine(item) + "\r\n";
    if (SomethingAtRestart(items)) report += std::string(kAtRestartHeading) + "\r\n";
    for (const WalkItem& item : items)
        if (item.removal == Removal::AtRestart) report += LeftoverLine(item) + "\r\n";
    return report;
}

bool SomethingStayed(const std::vector<WalkItem>& items)
{
    return std::any_of(items.begin(), items.end(),
                       [](const WalkItem& item) { return item.removal == Removal::Stayed; });
}

bool SomethingAtRestart(const std::vector<WalkItem>& items)
{
    return std::any_of(items.begin(), items.end(),
                       [](const WalkItem& item) { return item.removal == Removal::AtRestart; });
}

}  // namespace tidewipe
