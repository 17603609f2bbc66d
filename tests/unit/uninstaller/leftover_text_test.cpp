/*
 * Checks the plain-text report of leftover items and the two questions asked about the same items:
 * whether something stayed for good, and whether something goes at the restart. Items are built by
 * hand and passed straight in, and the report is compared byte for byte, line ends included.
 */
#include "leftover_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace tidewipe {
namespace {

// Covers the label of each kind used here. Bytes above ASCII and quotation marks must come out
// unchanged, neither converted nor escaped.
TEST(LeftoverReport, OneLineAnItemInWalkOrder)
{
    // No items give an empty report, without a heading or a line end.
    EXPECT_EQ(LeftoverReport({}), "");
    EXPECT_EQ(LeftoverReport({{ItemKind::Directory, "C:\\App"},
                              {ItemKind::File, "C:\\App\\\xE4.dll"},
                              {ItemKind::RegistryKey, "HKEY_CURRENT_USER\\Software\\App"},
                              {ItemKind::RegistryValue, "HKEY_CURRENT_USER\\Software\\App\\Size"},
                              {ItemKind::Library, "C:\\App\\x\".dll"},
                              {ItemKind::Command, "\"C:\\App\\\xE9.exe\" /close"}}),
              "Directory: C:\\App\r\n"
              "File: C:\\App\\\xE4.dll\r\n"
              "Registry key: HKEY_CURRENT_USER\\Software\\App\r\n"
              "Registry value: HKEY_CURRENT_USER\\Software\\App\\Size\r\n"
              "DLL: C:\\App\\x\".dll\r\n"
              "Command: \"C:\\App\\\xE9.exe\" /close\r\n");
}

// What Windows deletes when it next restarts is not in place for good, yet not gone
// either: it is listed under a heading of its own, after what stayed.
TEST(LeftoverReport, ListsWhatGoesAtTheNextRestartUnderItsOwnHeading)
{
    // Waiting for the restart does not count as having stayed, so the two questions get opposite
    // answers for this list.
    const std::vector<WalkItem> atRestartOnly{{ItemKind::File, "C:\\App\\held.dll", Removal::AtRestart},
                                              {ItemKind::Directory, "C:\\App", Removal::AtRestart}};
    EXPECT_EQ(LeftoverReport(atRestartOnly), "These items will be removed when Windows restarts:\r\n"
                                             "File: C:\\App\\held.dll\r\n"
                                             "Directory: C:\\App\r\n");
    EXPECT_FALSE(SomethingStayed(atRestartOnly));
    EXPECT_TRUE(SomethingAtRestart(atRestartOnly));
    EXPECT_FALSE(SomethingStayed({}));
    EXPECT_FALSE(SomethingAtRestart({}));

    // The key is added last yet reported first: what stayed precedes the heading wherever it stood
    // in the walk.
    std::vector<WalkItem> mixed = atRestartOnly;
    mixed.push_back({ItemKind::RegistryKey, "HKEY_CURRENT_USER\\Software\\App"});
    EXPECT_EQ(LeftoverReport(mixed), "Registry key: HKEY_CURRENT_USER\\Software\\App\r\n"
                                     "These items will be removed when Windows restarts:\r\n"
                                     "File: C:\\App\\held.dll\r\n"
                                     "Directory: C:\\App\r\n");
    EXPECT_TRUE(SomethingStayed(mixed));
    // Without a Removal an item counts as stayed, not as waiting for the restart.
    EXPECT_FALSE(SomethingAtRestart({{ItemKind::File, "C:\\a"}}));
}

}  // namespace
}  // namespace tidewipe
