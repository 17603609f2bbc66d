// The gazetteer: the places that --place, --regions kg, --regions near and --list-places know.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "sun_events.h"

namespace schedule {

struct KnownPlace {
    const char* latin;    // as messages and the setup's /PLACE= name it
    const char* russian;  // UTF-8; the name written into the table files (fits code page 1251)
    const char* kyrgyz;   // UTF-8, the Russian name again where Kyrgyz has no form of its own
    const char* country;  // ISO 3166-1 alpha-2
    Coordinates coordinates;
    int utcOffsetMinutes;  // the place's clock all year: no place here changes it for daylight saving
};

// Every place in the order that --list-places prints: the regional centres of Kyrgyzstan
// (KgRegions), the other district centres and towns of Kyrgyzstan by Russian name, then the
// places abroad by country code and Russian name (names compared by code point).
std::span<const KnownPlace> AllPlaces();

// The first places of AllPlaces, in the order that --regions kg writes them, Bishkek first.
std::span<const KnownPlace> KgRegions();

// Other names in common use (older, Latin or Russian spellings), each of one place.
struct PlaceAlias {
    const char* alias;  // UTF-8
    const char* latin;  // the place's Latin name
};
std::span<const PlaceAlias> PlaceAliases();

// Latin, Russian, Kyrgyz or another common name, any letter case, hyphens, blanks, dots and
// apostrophes ignored ("Jalal-Abad", "jalalabad", "Джалал-Абад", "Жалал-Абад").
std::optional<KnownPlace> FindPlace(std::string_view name);

}  // namespace schedule
