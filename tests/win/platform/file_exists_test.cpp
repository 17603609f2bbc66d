// What counts as a file: files on disk, not folders or devices.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "win/file_exists.h"
#include "win/handle.h"
#include "win/text_conversion.h"

namespace {

using testing_support::ScratchFolder;
using testing_support::WriteFile;

TEST(FileExists, NamesFilesOnDiskButNotDirectoriesOrDevices)
{
    ScratchFolder folder;
    WriteFile(folder / "a.log", "x");
    EXPECT_TRUE(win::FileExists(win::AnsiToWide(folder / "a.log")));
    EXPECT_FALSE(win::FileExists(win::AnsiToWide(folder.Path())));
    EXPECT_FALSE(win::FileExists(win::AnsiToWide(folder / "missing.log")));
    EXPECT_FALSE(win::FileExists(L""));
    for (const std::string& device :
         {std::string("NUL"), std::string("nul"), std::string("CON"), std::string("COM1"), std::string("\\\\.\\NUL"),
          folder / "NUL", folder / "NUL.txt", std::string("C:\\x\\NUL.txt"), folder / "CON.log"})
        EXPECT_FALSE(win::FileExists(win::AnsiToWide(device))) << device;
    // A file that another program holds open, even for writing, is still a file.
    const std::string held = folder / "held.log";
    WriteFile(held, "x");
    const win::UniqueFile writer(CreateFileA(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    EXPECT_TRUE(win::FileExists(win::AnsiToWide(held)));
}

}  // namespace
