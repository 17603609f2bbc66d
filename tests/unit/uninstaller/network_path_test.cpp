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

// Whatever the process's current directory is by then, a path that is not full means
// the folder that the program was started in.
TEST(AgainstFolder, MakesWhatIsNotFullStartInTheFolder)
{
    struct Case {
        std::wstring path;
        std::wstring folder;
        std::wstring against;
    };
    const Case cases[] = {
        {L"victim.txt", L"C:\\Start", L"C:\\Start\\victim.txt"},
        {L".", L"C:\\Start", L"C:\\Start\\."},
        {L"..\\a.txt", L"C:\\Start\\", L"C:\\Start\\..\\a.txt"},
        {L"\\App\\a.txt", L"c:\\Start", L"c:\\App\\a.txt"},
        {L"/App", L"C:\\Start", L"C:/App"},
        {L"C:a.txt", L"c:\\Start", L"c:\\Start\\a.txt"},
        {L"C:", L"C:\\Start", L"C:\\Start"},
        {L"a.txt", L"\\\\server\\share\\Start", L"\\\\server\\share\\Start\\a.txt"},
        {L"\\a.txt", L"\\\\server\\share\\Start", L"\\\\server\\share\\a.txt"},
        {L"\\a.txt", L"\\\\server\\share", L"\\\\server\\share\\a.txt"},
        // Full already, on another drive's own current directory, or empty: as they are.
        {L"C:\\Other\\a.txt", L"C:\\Start", L"C:\\Other\\a.txt"},
        {L"D:a.txt", L"C:\\Start", L"D:a.txt"},
        {L"\\\\server\\share\\a.txt", L"C:\\Start", L"\\\\server\\share\\a.txt"},
        {L"\\\\?\\C:\\a.txt", L"C:\\Start", L"\\\\?\\C:\\a.txt"},
        {L"\\\\.\\pipe\\x", L"C:\\Start", L"\\\\.\\pipe\\x"},
        {L"", L"C:\\Start", L""},
        // No folder to go by: nothing changes.
        {L"a.txt", L"", L"a.txt"},
        {L"a.txt", L"Start", L"a.txt"},
    };
    for (const Case& c : cases) {
        const std::string path(c.path.begin(), c.path.end());
        SCOPED_TRACE(path + " in " + std::string(c.folder.begin(), c.folder.end()));
        EXPECT_EQ(AgainstFolder(c.path, c.folder), c.against);
        // What begins as a full path is full: the folder changes nothing.
        if (StartsFull(path)) {
            EXPECT_EQ(c.against, c.path);
        }
    }
    EXPECT_TRUE(StartsFull("C:\\App"));
    EXPECT_TRUE(StartsFull("\\\\server\\share"));
    EXPECT_FALSE(StartsFull("C:App"));
    EXPECT_FALSE(StartsFull("\\App"));
    EXPECT_FALSE(StartsFull("App\\C:\\"));
}

}  // namespace
}  // namespace tidewipe
