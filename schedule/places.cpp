#include "places.h"

#include <string>

#include "cp1251.h"

namespace schedule {

namespace {

// Coordinates (degrees north and east, town centres) from the GeoNames gazetteer
// (geonames.org, the cities500 extract), licensed under Creative Commons Attribution 4.0
// (CC BY 4.0); rounded to four decimals. The first fifteen are the regional centres that the
// widget has always listed, with the coordinates they have always had. The Russian and Kyrgyz
// names are the ones in common use. UTC offsets as of 2026, none with daylight saving:
// Kazakhstan keeps UTC+5 throughout since 1 March 2024, Russia and Turkey keep standard time
// all year, and so do the other countries listed.
constexpr KnownPlace kPlaces[] = {
    {"Bishkek", "Бишкек", "Бишкек", "KG", {42.8746, 74.5698}, 360},
    {"Osh", "Ош", "Ош", "KG", {40.5283, 72.7985}, 360},
    {"Jalal-Abad", "Джалал-Абад", "Жалал-Абад", "KG", {40.9333, 73.0017}, 360},
    {"Karakol", "Каракол", "Каракол", "KG", {42.4907, 78.3936}, 360},
    {"Naryn", "Нарын", "Нарын", "KG", {41.4287, 75.9911}, 360},
    {"Talas", "Талас", "Талас", "KG", {42.5228, 72.2427}, 360},
    {"Batken", "Баткен", "Баткен", "KG", {40.0625, 70.8194}, 360},
    {"Tokmok", "Токмок", "Токмок", "KG", {42.8419, 75.3015}, 360},
    {"Kara-Balta", "Кара-Балта", "Кара-Балта", "KG", {42.8142, 73.8481}, 360},
    {"Balykchy", "Балыкчы", "Балыкчы", "KG", {42.4603, 76.1872}, 360},
    {"Cholpon-Ata", "Чолпон-Ата", "Чолпон-Ата", "KG", {42.6496, 77.0818}, 360},
    {"Uzgen", "Узген", "Өзгөн", "KG", {40.7699, 73.3007}, 360},
    {"Kant", "Кант", "Кант", "KG", {42.8910, 74.8508}, 360},
    {"Kyzyl-Kiya", "Кызыл-Кия", "Кызыл-Кыя", "KG", {40.2567, 72.1278}, 360},
    {"Kara-Suu", "Кара-Суу", "Кара-Суу", "KG", {40.7000, 72.8833}, 360},
    {"Aidarken", "Айдаркен", "Айдаркен", "KG", {39.9432, 71.3418}, 360},
    {"Ak-Suu", "Ак-Суу", "Ак-Суу", "KG", {42.4995, 78.5270}, 360},
    {"Ala-Buka", "Ала-Бука", "Ала-Бука", "KG", {41.4105, 71.4863}, 360},
    {"Aravan", "Араван", "Араван", "KG", {40.5161, 72.4996}, 360},
    {"At-Bashy", "Ат-Баши", "Ат-Башы", "KG", {41.1695, 75.8010}, 360},
    {"Baetov", "Баетов", "Баетов", "KG", {41.2667, 74.9570}, 360},
    {"Bazar-Korgon", "Базар-Коргон", "Базар-Коргон", "KG", {41.0376, 72.7459}, 360},
    {"Bakay-Ata", "Бакай-Ата", "Бакай-Ата", "KG", {42.4930, 71.9236}, 360},
    {"Belovodskoye", "Беловодское", "Беловодское", "KG", {42.8294, 74.1083}, 360},
    {"Bokonbaev", "Боконбаево", "Бөкөнбаев", "KG", {42.1177, 76.9933}, 360},
    {"Gulcha", "Гульча", "Гүлчө", "KG", {40.3138, 73.4442}, 360},
    {"Daroot-Korgon", "Дароот-Коргон", "Дароот-Коргон", "KG", {39.5527, 72.2052}, 360},
    {"Ivanovka", "Ивановка", "Ивановка", "KG", {42.8878, 75.0850}, 360},
    {"Iradan", "Ирадан", "Ирадан", "KG", {40.2667, 72.1000}, 360},
    {"Kadzhi-Say", "Каджи-Сай", "Кажы-Сай", "KG", {42.1411, 77.1785}, 360},
    {"Kazarman", "Казарман", "Казарман", "KG", {41.4045, 74.0283}, 360},
    {"Kaindy", "Каинды", "Кайыңды", "KG", {42.8247, 73.6758}, 360},
    {"Kanysh-Kiya", "Каныш-Кия", "Каныш-Кыя", "KG", {41.7654, 71.0918}, 360},
    {"Kara-Kul", "Кара-Куль", "Кара-Көл", "KG", {41.6283, 72.6703}, 360},
    {"Kara-Kulja", "Кара-Кульджа", "Кара-Кулжа", "KG", {40.6322, 73.5925}, 360},
    {"Kemin", "Кемин", "Кемин", "KG", {42.7861, 75.6917}, 360},
    {"Kerben", "Кербен", "Кербен", "KG", {41.4940, 71.7583}, 360},
    {"Kochkor", "Кочкор", "Кочкор", "KG", {42.2155, 75.7566}, 360},
    {"Kochkor-Ata", "Кочкор-Ата", "Кочкор-Ата", "KG", {41.0371, 72.4832}, 360},
    {"Kyzyl-Adyr", "Кызыл-Адыр", "Кызыл-Адыр", "KG", {42.6198, 71.5891}, 360},
    {"Kyzyl-Suu", "Кызыл-Суу", "Кызыл-Суу", "KG", {42.3421, 78.0064}, 360},
    {"Lebedinovka", "Лебединовка", "Лебединовка", "KG", {42.8845, 74.6782}, 360},
    {"Massy", "Массы", "Массы", "KG", {41.0601, 72.6329}, 360},
    {"Nookat", "Ноокат", "Ноокат", "KG", {40.2660, 72.6183}, 360},
    {"Pokrovka", "Покровка", "Покровка", "KG", {42.7362, 71.6098}, 360},
    {"Pulgon", "Пулгон", "Пулгон", "KG", {40.1472, 71.7296}, 360},
    {"Razzakov", "Раззаков", "Раззаков", "KG", {39.8389, 69.5276}, 360},
    {"Sokuluk", "Сокулук", "Сокулук", "KG", {42.8540, 74.3026}, 360},
    {"Sosnovka", "Сосновка", "Сосновка", "KG", {42.6371, 73.8961}, 360},
    {"Suzak", "Сузак", "Сузак", "KG", {40.8982, 72.9048}, 360},
    {"Sulukta", "Сулюкта", "Сүлүктү", "KG", {39.9365, 69.5678}, 360},
    {"Tash-Kumyr", "Таш-Кумыр", "Таш-Көмүр", "KG", {41.3461, 72.2171}, 360},
    {"Toktogul", "Токтогул", "Токтогул", "KG", {41.8744, 72.9419}, 360},
    {"Tyup", "Тюп", "Түп", "KG", {42.7276, 78.3648}, 360},
    {"Uch-Korgon", "Уч-Коргон", "Үч-Коргон", "KG", {40.2288, 72.0592}, 360},
    {"Uch-Terek", "Уч-Терек", "Үч-Терек", "KG", {41.7622, 73.2003}, 360},
    {"Chaek", "Чаек", "Чаек", "KG", {41.9277, 74.5170}, 360},
    {"Chuy", "Чуй", "Чүй", "KG", {42.8197, 75.2823}, 360},
    {"Abu Dhabi", "Абу-Даби", "Абу-Даби", "AE", {24.4512, 54.3970}, 240},
    {"Dubai", "Дубай", "Дубай", "AE", {25.0772, 55.3093}, 240},
    {"Kashgar", "Кашгар", "Кашкар", "CN", {39.4707, 75.9895}, 480},
    {"Urumqi", "Урумчи", "Үрүмчү", "CN", {43.8010, 87.6005}, 480},
    {"Tokyo", "Токио", "Токио", "JP", {35.6895, 139.6917}, 540},
    {"Ansan", "Ансан", "Ансан", "KR", {37.3236, 126.8219}, 540},
    {"Incheon", "Инчхон", "Инчхон", "KR", {37.4565, 126.7052}, 540},
    {"Busan", "Пусан", "Пусан", "KR", {35.1017, 129.0300}, 540},
    {"Seoul", "Сеул", "Сеул", "KR", {37.5660, 126.9784}, 540},
    {"Almaty", "Алматы", "Алматы", "KZ", {43.2500, 76.9167}, 300},
    {"Astana", "Астана", "Астана", "KZ", {51.1801, 71.4460}, 300},
    {"Taraz", "Тараз", "Тараз", "KZ", {42.9000, 71.3667}, 300},
    {"Shymkent", "Шымкент", "Шымкент", "KZ", {42.3000, 69.6000}, 300},
    {"Doha", "Доха", "Доха", "QA", {25.2855, 51.5310}, 180},
    {"Barnaul", "Барнаул", "Барнаул", "RU", {53.3606, 83.7636}, 420},
    {"Vladivostok", "Владивосток", "Владивосток", "RU", {43.1056, 131.8735}, 600},
    {"Yekaterinburg", "Екатеринбург", "Екатеринбург", "RU", {56.8519, 60.6122}, 300},
    {"Irkutsk", "Иркутск", "Иркутск", "RU", {52.2978, 104.2964}, 480},
    {"Kazan", "Казань", "Казань", "RU", {55.7887, 49.1221}, 180},
    {"Krasnodar", "Краснодар", "Краснодар", "RU", {45.0448, 38.9760}, 180},
    {"Krasnoyarsk", "Красноярск", "Красноярск", "RU", {56.0184, 92.8672}, 420},
    {"Moscow", "Москва", "Москва", "RU", {55.7522, 37.6156}, 180},
    {"Novosibirsk", "Новосибирск", "Новосибирск", "RU", {55.0415, 82.9346}, 420},
    {"Omsk", "Омск", "Омск", "RU", {54.9924, 73.3686}, 360},
    {"Perm", "Пермь", "Пермь", "RU", {58.0105, 56.2502}, 300},
    {"Samara", "Самара", "Самара", "RU", {53.2001, 50.1500}, 240},
    {"Saint Petersburg", "Санкт-Петербург", "Санкт-Петербург", "RU", {59.9386, 30.3141}, 180},
    {"Surgut", "Сургут", "Сургут", "RU", {61.2500, 73.4167}, 300},
    {"Tomsk", "Томск", "Томск", "RU", {56.4977, 84.9744}, 420},
    {"Tyumen", "Тюмень", "Тюмень", "RU", {57.1522, 65.5272}, 300},
    {"Ufa", "Уфа", "Уфа", "RU", {54.7431, 55.9678}, 300},
    {"Khabarovsk", "Хабаровск", "Хабаровск", "RU", {48.4827, 135.0838}, 600},
    {"Khanty-Mansiysk", "Ханты-Мансийск", "Ханты-Мансийск", "RU", {61.0042, 69.0019}, 300},
    {"Chelyabinsk", "Челябинск", "Челябинск", "RU", {55.1540, 61.4291}, 300},
    {"Yakutsk", "Якутск", "Якутск", "RU", {62.0339, 129.7331}, 540},
    {"Jeddah", "Джидда", "Джидда", "SA", {21.4901, 39.1862}, 180},
    {"Medina", "Медина", "Медина", "SA", {24.4686, 39.6142}, 180},
    {"Mecca", "Мекка", "Мекке", "SA", {21.4266, 39.8256}, 180},
    {"Riyadh", "Эр-Рияд", "Эр-Рияд", "SA", {24.6877, 46.7219}, 180},
    {"Dushanbe", "Душанбе", "Душанбе", "TJ", {38.5358, 68.7790}, 300},
    {"Khujand", "Худжанд", "Хожент", "TJ", {40.2826, 69.6222}, 300},
    {"Ankara", "Анкара", "Анкара", "TR", {39.9199, 32.8543}, 180},
    {"Antalya", "Анталья", "Анталья", "TR", {36.9081, 30.6956}, 180},
    {"Istanbul", "Стамбул", "Стамбул", "TR", {41.0138, 28.9497}, 180},
    {"Andijan", "Андижан", "Анжиян", "UZ", {40.7821, 72.3442}, 300},
    {"Namangan", "Наманган", "Наманган", "UZ", {40.9983, 71.6726}, 300},
    {"Samarkand", "Самарканд", "Самарканд", "UZ", {39.6542, 66.9597}, 300},
    {"Tashkent", "Ташкент", "Ташкен", "UZ", {41.2647, 69.2163}, 300},
    {"Fergana", "Фергана", "Фергана", "UZ", {40.3842, 71.7843}, 300},
};

constexpr std::size_t kRegionalCentres = 15;

// Other names in common use: {alias, Latin name of the place}.
constexpr PlaceAlias kAliases[] = {
    {"Frunze", "Bishkek"},
    {"Фрунзе", "Bishkek"},
    {"Jalalabad", "Jalal-Abad"},
    {"Dzhalal-Abad", "Jalal-Abad"},
    {"Jalal-Abat", "Jalal-Abad"},
    {"Жалалабат", "Jalal-Abad"},
    {"Przhevalsk", "Karakol"},
    {"Пржевальск", "Karakol"},
    {"Tokmak", "Tokmok"},
    {"Токмак", "Tokmok"},
    {"Balykchi", "Balykchy"},
    {"Rybachye", "Balykchy"},
    {"Рыбачье", "Balykchy"},
    {"Özgön", "Uzgen"},
    {"Uzgon", "Uzgen"},
    {"Ozgon", "Uzgen"},
    {"Өзгон", "Uzgen"},
    {"Kyzyl-Kyya", "Kyzyl-Kiya"},
    {"Karasuu", "Kara-Suu"},
    {"Aydarken", "Aidarken"},
    {"Khaidarkan", "Aidarken"},
    {"Haidarkan", "Aidarken"},
    {"Хайдаркан", "Aidarken"},
    {"Teploklyuchenka", "Ak-Suu"},
    {"Теплоключенка", "Ak-Suu"},
    {"At-Bashi", "At-Bashy"},
    {"Baetovo", "Baetov"},
    {"Баетово", "Baetov"},
    {"Bakai-Ata", "Bakay-Ata"},
    {"Belovodskoe", "Belovodskoye"},
    {"Bokonbayevo", "Bokonbaev"},
    {"Bokonbaevo", "Bokonbaev"},
    {"Bokombayevskoye", "Bokonbaev"},
    {"Gulchö", "Gulcha"},
    {"Kaji-Say", "Kadzhi-Say"},
    {"Kajy-Say", "Kadzhi-Say"},
    {"Kanysh-Kyya", "Kanysh-Kiya"},
    {"Kara-Köl", "Kara-Kul"},
    {"Kara-Kuldzha", "Kara-Kulja"},
    {"Bystrovka", "Kemin"},
    {"Быстровка", "Kemin"},
    {"Karavan", "Kerben"},
    {"Kochkorka", "Kochkor"},
    {"Кочкорка", "Kochkor"},
    {"Kirovskoye", "Kyzyl-Adyr"},
    {"Кировское", "Kyzyl-Adyr"},
    {"Isfana", "Razzakov"},
    {"Исфана", "Razzakov"},
    {"Suluktu", "Sulukta"},
    {"Tash-Komur", "Tash-Kumyr"},
    {"Tash-Kömür", "Tash-Kumyr"},
    {"Tup", "Tyup"},
    {"Tüp", "Tyup"},
    {"Üch-Terek", "Uch-Terek"},
    {"Chayek", "Chaek"},
    {"Chui", "Chuy"},
    {"Kashi", "Kashgar"},
    {"Ürümqi", "Urumqi"},
    {"Inchon", "Incheon"},
    {"Pusan", "Busan"},
    {"Бусан", "Busan"},
    {"Alma-Ata", "Almaty"},
    {"Алма-Ата", "Almaty"},
    {"Nur-Sultan", "Astana"},
    {"Нур-Султан", "Astana"},
    {"Akmola", "Astana"},
    {"Акмола", "Astana"},
    {"Zhambyl", "Taraz"},
    {"Джамбул", "Taraz"},
    {"Chimkent", "Shymkent"},
    {"Чимкент", "Shymkent"},
    {"Ekaterinburg", "Yekaterinburg"},
    {"Moskva", "Moscow"},
    {"St Petersburg", "Saint Petersburg"},
    {"St. Petersburg", "Saint Petersburg"},
    {"Sankt-Peterburg", "Saint Petersburg"},
    {"Petersburg", "Saint Petersburg"},
    {"Питер", "Saint Petersburg"},
    {"Петербург", "Saint Petersburg"},
    {"СПб", "Saint Petersburg"},
    {"Jidda", "Jeddah"},
    {"Jiddah", "Jeddah"},
    {"Madinah", "Medina"},
    {"Madina", "Medina"},
    {"Мадина", "Medina"},
    {"Makkah", "Mecca"},
    {"Makka", "Mecca"},
    {"Riyad", "Riyadh"},
    {"Рияд", "Riyadh"},
    {"Khojand", "Khujand"},
    {"Khodjent", "Khujand"},
    {"Ходжент", "Khujand"},
    {"Leninabad", "Khujand"},
    {"Ленинабад", "Khujand"},
    {"Andijon", "Andijan"},
    {"Samarqand", "Samarkand"},
    {"Toshkent", "Tashkent"},
    {"Fargona", "Fergana"},
    {"Farg'ona", "Fergana"},
};

// Lower case for ASCII, Cyrillic and the Kyrgyz and Turkic letters; hyphens, blanks, dots,
// apostrophes and underscores dropped.
std::u32string Folded(std::string_view utf8)
{
    const auto text = DecodeUtf8(utf8);
    std::u32string key;
    if (!text) return key;
    for (char32_t c : *text) {
        if (c == U'-' || c == U' ' || c == U'\'' || c == U'_' || c == U'.' || c == U'\u2019') continue;
        if (c >= U'A' && c <= U'Z') c += 0x20;
        if (c >= 0x0410 && c <= 0x042F) c += 0x20;
        if (c >= 0x0400 && c <= 0x040F) c += 0x50;
        if (c == 0x04E8) c = 0x04E9;  // Ө
        if (c == 0x04AE) c = 0x04AF;  // Ү
        if (c == 0x04A2) c = 0x04A3;  // Ң
        if (c == 0x00D6) c = 0x00F6;  // Ö
        if (c == 0x00DC) c = 0x00FC;  // Ü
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

std::span<const KnownPlace> AllPlaces()
{
    return kPlaces;
}

std::span<const KnownPlace> KgRegions()
{
    return std::span<const KnownPlace>(kPlaces).first(kRegionalCentres);
}

std::span<const PlaceAlias> PlaceAliases()
{
    return kAliases;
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
