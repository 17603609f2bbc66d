#include "leftover_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace tidewipe {
namespace {

TEST(LeftoverReport, OneLineAnItemInWalkOrder)
{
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

// What Windows deletes when it restarts counts as gone: it is neither reported nor
// does it make the run one where something stayed.
TEST(LeftoverReport, LeavesOutWhatGoesAtTheNextRestart)
{
    const std::vector<WalkItem> atRestartOnly{{ItemKind::File, "C:\\App\\held.dll", Removal::AtRestart},
                                              {ItemKind::Directory, "C:\\App", Removal::AtRestart}};
    EXPECT_EQ(LeftoverReport(atRestartOnly), "");
    EXPECT_FALSE(SomethingStayed(atRestartOnly));
    EXPECT_FALSE(SomethingStayed({}));

    std::vector<WalkItem> mixed = atRestartOnly;
    mixed.push_back({ItemKind::RegistryKey, "HKEY_CURRENT_USER\\Software\\App"});
    EXPECT_EQ(LeftoverReport(mixed), "Registry key: HKEY_CURRENT_USER\\Software\\App\r\n");
    EXPECT_TRUE(SomethingStayed(mixed));
}

}  // namespace
}  // namespace tidewipe
