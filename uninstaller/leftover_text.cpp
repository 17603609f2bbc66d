#include "leftover_text.h"

namespace tidewipe {

namespace {

const char* KindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Directory: return "Directory";
    case ItemKind::File: return "File";
    case ItemKind::RegistryKey: return "Registry key";
    case ItemKind::RegistryValue: return "Registry value";
    case ItemKind::Library: return "DLL";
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
    for (const WalkItem& item : items) report += LeftoverLine(item) + "\r\n";
    return report;
}

}  // namespace tidewipe
