#include "leftover_text.h"

#include <gtest/gtest.h>

namespace tidewipe {
namespace {

TEST(LeftoverReport, OneLineAnItemInWalkOrder)
{
    EXPECT_EQ(LeftoverReport({}), "");
    EXPECT_EQ(LeftoverReport({{ItemKind::Directory, "C:\\App"},
                              {ItemKind::File, "C:\\App\\\xE4.dll"},
                              {ItemKind::RegistryKey, "HKEY_CURRENT_USER\\Software\\App"},
                              {ItemKind::RegistryValue, "HKEY_CURRENT_USER\\Software\\App\\Size"},
                              {ItemKind::Library, "C:\\App\\x\".dll"}}),
              "Directory: C:\\App\r\n"
              "File: C:\\App\\\xE4.dll\r\n"
              "Registry key: HKEY_CURRENT_USER\\Software\\App\r\n"
              "Registry value: HKEY_CURRENT_USER\\Software\\App\\Size\r\n"
              "DLL: C:\\App\\x\".dll\r\n");
}

}  // namespace
}  // namespace tidewipe
