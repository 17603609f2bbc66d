#include "network_path.h"

#include <gtest/gtest.h>

#include <string>

namespace tidewipe {
namespace {

TEST(NetworkPath, TellsUncPathsAndDriveRootsByTheirText)
{
    struct Case {
        std::wstring path;
        bool unc;
        std::wstring root;
    };
    const Case cases[] = {
        {L"\\\\server\\share\\App\\a.dll", true, L""},
        {L"//server/share/a.dll", true, L""},
        {L"\\\\?\\UNC\\server\\share\\a.dll", true, L""},
        {L"\\\\?\\unc\\server\\share", true, L""},
        {L"\\\\?\\C:\\App\\a.dll", false, L"C:\\"},
        {L"\\\\.\\C:\\App", false, L"C:\\"},
        {L"\\\\.\\pipe\\x", false, L""},
        {L"C:\\App\\a.dll", false, L"C:\\"},
        {L"z:/App", false, L"z:\\"},
        {L"C:", false, L""},
        {L"\\\\", false, L""},
        {L"", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(IsUncPath(c.path), c.unc);
        EXPECT_EQ(DriveRootOf(c.path), c.root);
    }
}

}  // namespace
}  // namespace tidewipe
