// The application's default title as the system's own case mapping makes it.
#include <gtest/gtest.h>

#include <string>

#include "win/default_title.h"

namespace {

TEST(DefaultTitle, EveryLetterAfterTheFirstInLowerCaseInAnyScript)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* title;
    };
    for (const Case& c : {
             Case{L"C:\\Program Files\\Dayglass\\ДЕНЬ.exe", L"День"},  // Cyrillic
             Case{L"C:\\x\\ҮЧТҮН АЙЫ.Beta.exe", L"Үчтүн айы"},         // Kyrgyz letters beyond Russian
             Case{L"ЁЛКА.EXE", L"Ёлка"},
             Case{L"ÉTÉ À ÖREBRO.exe", L"Été à örebro"},  // Latin-1
             Case{L"ŁÓDŹ.exe", L"Łódź"},                  // Latin Extended-A
             Case{L"ƁƊƏ.exe", L"Ɓɗə"},                    // Latin Extended-B
             Case{L"ΑΘΗΝΑ.exe", L"Αθηνα"},                // Greek
             Case{L"Z:\\home\\u\\DayGlass.Beta.exe", L"Dayglass"},
         }) {
        EXPECT_EQ(win::DefaultTitle(c.path), c.title) << testing::PrintToString(std::wstring(c.path));
    }
}

}  // namespace
