// The town that the setup starts with on a first install: the place of the PC's country
// (the user's nation) and clock. Wine takes a process's clock from the TZ of the Unix
// environment it starts under, and a Windows program's children start under their
// parent's, so CTest runs this program once per clock, each time with that clock's tests
// (--gtest_filter=<clock>/*), and the setup that it starts keeps the clock.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "setup_support.h"

namespace {

using namespace setup_e2e;
using e2e::WaitFor;

struct Guess {
    const char* name;       // the test's name: the country
    const wchar_t* nation;  // the country's GeoID
    const wchar_t* line;    // the town page's line that is chosen; empty: none
    const wchar_t* place;   // the town of a silent first install, as it is recorded
};

constexpr wchar_t kGeoKey[] = L"Control Panel\\International\\Geo";
constexpr wchar_t kRussia[] = L"203";
constexpr wchar_t kKyrgyzstan[] = L"130";
constexpr wchar_t kSaudiArabia[] = L"205";
constexpr wchar_t kUzbekistan[] = L"247";

// The clock, in minutes east of UTC, of the tests whose names begin with this prefix.
int ClockOfTest()
{
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    constexpr int kHour = 60;
    for (const auto& [prefix, hours] : {std::pair{"Utc3/", 3}, std::pair{"Utc5/", 5}, std::pair{"Utc6/", 6}})
        if (name.starts_with(prefix)) return hours * kHour;
    ADD_FAILURE() << "no clock for " << name;
    return 0;
}

class TownGuess : public Setup, public ::testing::WithParamInterface<Guess> {};

TEST_P(TownGuess, ThePageAndASilentFirstInstallStartOnTheTownOfTheCountryAndClock)
{
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    ASSERT_EQ(-zone.Bias, ClockOfTest()) << "CTest runs these tests under the TZ of their clock";
    const e2e::TemporaryRegistryString nation(HKEY_CURRENT_USER, kGeoKey, L"Nation", GetParam().nation);
    ASSERT_TRUE(nation.Set());
    const std::wstring expected = GetParam().line;

    {
        e2e::Program setup(SetupProgram(), scratch_);
        const HWND window = SetupWindow(setup.Id());
        ASSERT_TRUE(window) << setup.Describe();
        ASSERT_TRUE(Press(window, kNext));  // the welcome page
        const TownPageControls page = WaitForTownPage(window);
        ASSERT_TRUE(page.list);
        EXPECT_EQ(SelectedLine(page.list), expected);
        // Next goes on only with a town chosen.
        HWND next = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            for (const auto& button : ControlsOf(window, L"Button"))
                if (window_driver::TextMatches(button.text, kNext)) next = button.hwnd;
            return next != nullptr;
        }));
        EXPECT_EQ(IsWindowEnabled(next) != FALSE, !expected.empty());
        if (expected.empty()) {
            Type(page.search, L"Бишк");
            EXPECT_TRUE(WaitFor([&] { return SelectedLine(page.list) == L"Бишкек" && IsWindowEnabled(next); }))
                << SelectedLine(page.list);
        }
    }

    const fs::path folder = scratch_ / L"Dayglass";
    ASSERT_EQ(InstallSilently(folder), 0u);
    EXPECT_EQ(UninstallString(L"Place"), std::wstring(GetParam().place));
}

std::string NameOf(const ::testing::TestParamInfo<Guess>& info)
{
    return info.param.name;
}

// Moscow time: Russia's is Moscow's, whatever the zone is called (Wine calls it "Arab
// Standard Time"); that name is Riyadh's for Saudi Arabia, not the first of its towns in
// the list; no town of Kyrgyzstan keeps it, and a silent install then takes Bishkek.
INSTANTIATE_TEST_SUITE_P(Utc3, TownGuess,
                         ::testing::Values(Guess{"Russia", kRussia, L"Москва, Россия", L"Moscow"},
                                           Guess{"SaudiArabia", kSaudiArabia, L"Эр-Рияд, Саудовская Аравия", L"Riyadh"},
                                           Guess{"Kyrgyzstan", kKyrgyzstan, L"", L"Bishkek"}),
                         NameOf);
// UTC+5: Tashkent in Uzbekistan, not Almaty nor the first of Uzbekistan's towns;
// Yekaterinburg in Russia.
INSTANTIATE_TEST_SUITE_P(Utc5, TownGuess,
                         ::testing::Values(Guess{"Uzbekistan", kUzbekistan, L"Ташкент (Ташкен), Узбекистан",
                                                 L"Tashkent"},
                                           Guess{"Russia", kRussia, L"Екатеринбург, Россия", L"Yekaterinburg"}),
                         NameOf);
// UTC+6: Bishkek in Kyrgyzstan, Omsk in Russia.
INSTANTIATE_TEST_SUITE_P(Utc6, TownGuess,
                         ::testing::Values(Guess{"Kyrgyzstan", kKyrgyzstan, L"Бишкек", L"Bishkek"},
                                           Guess{"Russia", kRussia, L"Омск, Россия", L"Omsk"}),
                         NameOf);

}  // namespace
