#include "places.h"

#include <string>

#include "cp1251.h"

namespace schedule {

namespace {

// Coordinates of the town centres (public geographic data), degrees north and east.
constexpr KnownPlace kPlaces[] = {
    {"Bishkek", "Бишкек", "Бишкек", {42.8746, 74.5698}},
    {"Osh", "Ош", "Ош", {40.5283, 72.7985}},
    {"Jalal-Abad", "Джалал-Абад", "Жалал-Абад", {40.9333, 73.0017}},
    {"Karakol", "Каракол", "Каракол", {42.4907, 78.3936}},
    {"Naryn", "Нарын", "Нарын", {41.4287, 75.9911}},
    {"Talas", "Талас", "Талас", {42.5228, 72.2427}},
    {"Batken", "Баткен", "Баткен", {40.0625, 70.8194}},
    {"Tokmok", "Токмок", "Токмок", {42.8419, 75.3015}},
    {"Kara-Balta", "Кара-Балта", "Кара-Балта", {42.8142, 73.8481}},
    {"Balykchy", "Балыкчы", "Балыкчы", {42.4603, 76.1872}},
    {"Cholpon-Ata", "Чолпон-Ата", "Чолпон-Ата", {42.6496, 77.0818}},
    {"Uzgen", "Узген", "Өзгөн", {40.7699, 73.3007}},
    {"Kant", "Кант", "Кант", {42.8910, 74.8508}},
    {"Kyzyl-Kiya", "Кызыл-Кия", "Кызыл-Кыя", {40.2567, 72.1278}},
    {"Kara-Suu", "Кара-Суу", "Кара-Суу", {40.7000, 72.8833}},
};

// Other spellings in common use: {alias, Latin name of the place}.
constexpr std::pair<const char*, const char*> kAliases[] = {
    {"Frunze", "Bishkek"},        {"Jalalabad", "Jalal-Abad"}, {"Dzhalal-Abad", "Jalal-Abad"},
    {"Tokmak", "Tokmok"},         {"Токмак", "Tokmok"},        {"Özgön", "Uzgen"},
    {"Uzgon", "Uzgen"},           {"Ozgon", "Uzgen"},          {"Balykchi", "Balykchy"},
    {"Kyzyl-Kyya", "Kyzyl-Kiya"}, {"Karasuu", "Kara-Suu"},
};

// Lower case for ASCII and Cyrillic letters; hyphens, blanks and apostrophes dropped.
std::u32string Folded(std::string_view utf8)
{
    const auto text = DecodeUtf8(utf8);
    std::u32string key;
    if (!text) return key;
    for (char32_t c : *text) {
        if (c == U'-' || c == U' ' || c == U'\'' || c == U'_') continue;
        if (c >= U'A' && c <= U'Z') c += 0x20;
        if (c >= 0x0410 && c <= 0x042F) c += 0x20;
        if (c >= 0x0400 && c <= 0x040F) c += 0x50;
        if (c == 0x04E8) c = 0x04E9;  // Ө
        if (c == 0x04AE) c = 0x04AF;  // Ү
        if (c == 0x04A2) c = 0x04A3;  // Ң
        if (c == 0x00D6) c = 0x00F6;  // Ö
        key.push_back(c);
    }
    return key;
}

std::optional<KnownPlace> ByLatin(std::string_view latin)
{
    for (const KnownPlace& place : kPlaces)
        if (latin == place.latin) return place;
    return std::nullopt;
}

}  // namespace

std::span<const KnownPlace> KyrgyzPlaces()
{
    return kPlaces;
}

std::optional<KnownPlace> FindPlace(std::string_view name)
{
    const std::u32string key = Folded(name);
    if (key.empty()) return std::nullopt;
    for (const KnownPlace& place : kPlaces)
        if (key == Folded(place.latin) || key == Folded(place.russian) || key == Folded(place.kyrgyz)) return place;
    for (const auto& [alias, latin] : kAliases)
        if (key == Folded(alias)) return ByLatin(latin);
    return std::nullopt;
}

}  // namespace schedule
