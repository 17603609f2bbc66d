// File identity: the volume and the file's index, whatever the name's spelling.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scratch_folder.h"
#include "win/file_identity.h"
#include "win/handle.h"
#include "win/text_conversion.h"

namespace {

using testing_support::ScratchFolder;
using testing_support::WriteFile;

// One file or directory has one identity, however its name is spelt; two have two.
TEST(IdentityOf, IsTheSameForEverySpellingOfOneName)
{
    ScratchFolder folder;
    // The spaces and the letter outside ASCII make the short and upper-case spellings differ from
    // this one, and call for the wide functions.
    const std::wstring app = win::AnsiToWide(folder.Path()) + L"\\Long Folder \x04AF";
    ASSERT_TRUE(CreateDirectoryW(app.c_str(), nullptr));
    const std::wstring program = app + L"\\tidewipe program.exe";
    // The temporary owner closes the new file at the end of this statement. It was opened with no
    // sharing, so a handle kept open could block later opens.
    ASSERT_TRUE(win::UniqueFile(
        CreateFileW(program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    WriteFile(folder / "other.exe", "x");

    const auto identity = win::IdentityOf(program);
    ASSERT_TRUE(identity.has_value());
    wchar_t shortName[MAX_PATH];
    ASSERT_NE(GetShortPathNameW(program.c_str(), shortName, MAX_PATH), 0u);
    std::wstring upper = program;
    // Changes the whole path in place, the Cyrillic letter included, so the match depends on the
    // file system ignoring case.
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    for (const std::wstring& spelling :
         {upper, std::wstring(shortName),
          app + L"\\..\\" + app.substr(app.rfind(L'\\') + 1) + L"\\tidewipe program.exe"}) {
        SCOPED_TRACE(win::WideToUtf8(spelling));
        EXPECT_EQ(win::IdentityOf(spelling), identity);
    }
    EXPECT_NE(win::IdentityOf(folder / "other.exe"), identity);
    EXPECT_NE(win::IdentityOf(app), identity);
    EXPECT_EQ(win::IdentityOf(app + L"\\"), win::IdentityOf(app));
    // A missing file has no identity, which differs from having another one.
    EXPECT_EQ(win::IdentityOf(folder / "missing.exe"), std::nullopt);
    // The file goes first, because RemoveDirectoryW removes only an empty folder.
    DeleteFileW(program.c_str());
    RemoveDirectoryW(app.c_str());
}

}  // namespace
