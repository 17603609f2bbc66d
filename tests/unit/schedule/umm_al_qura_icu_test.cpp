// The Umm al-Qura table in the code against ICU's "islamic-umalqura" calendar.

#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

#include "fasting_months.h"

namespace schedule {
namespace {

constexpr int kRamadanMonthIndex = 8;  // ICU counts months from 0

TEST(UmmAlQuraIcu, EveryRowMatchesIcu)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> hijri(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("UTC"), icu::Locale("en@calendar=islamic-umalqura"), status));
    std::unique_ptr<icu::Calendar> gregorian(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone("UTC"), icu::Locale("en@calendar=gregorian"), status));
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    for (const RamadanMonth& month : RamadanTable(Calendar::UmmAlQura)) {
        hijri->clear();
        hijri->set(month.hijriYear, kRamadanMonthIndex, 1);
        const UDate first = hijri->getTime(status);
        const int length = hijri->getActualMaximum(UCAL_DAY_OF_MONTH, status);
        gregorian->setTime(first, status);
        const CivilDate icuFirst{gregorian->get(UCAL_YEAR, status), gregorian->get(UCAL_MONTH, status) + 1,
                                 gregorian->get(UCAL_DATE, status)};
        ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        EXPECT_EQ(month.firstDay, icuFirst) << month.hijriYear << ": ICU says " << FormatIso(icuFirst);
        EXPECT_EQ(month.lengthDays, length) << month.hijriYear;
    }
}

}  // namespace
}  // namespace schedule
