// The regional centres of Kyrgyzstan that --place and --regions kg know.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sun_events.h"

namespace schedule {

struct KnownPlace {
    const char* latin;    // as messages name it
    const char* russian;  // UTF-8; the name written into the table files (code page 1251)
    const char* kyrgyz;   // UTF-8; accepted by --place as well
    Coordinates coordinates;
};

// In the order that --regions kg writes them, Bishkek first.
std::span<const KnownPlace> KyrgyzPlaces();

// Latin or Cyrillic, any letter case, hyphens and blanks ignored ("Jalal-Abad",
// "jalalabad", "Джалал-Абад", "Жалал-Абад").
std::optional<KnownPlace> FindPlace(std::string_view name);

}  // namespace schedule
