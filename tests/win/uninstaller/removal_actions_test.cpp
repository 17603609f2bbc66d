// Undoing log lines against the prefix's real file system, registry and processes.
#include <gtest/gtest.h>

#include "scratch.h"
#include "system_removal_actions.h"
#include "undo_entry.h"
#include "win/process.h"

namespace tidewipe {
namespace {

using namespace tidewipe_test;

constexpr const char* kKey = "Software\\TidewipeTests";

class RemovalActionsTest : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        DeleteTree(HKEY_CURRENT_USER, kKey);
        DeleteTree(HKEY_LOCAL_MACHINE, kKey);
        RegDeleteValueA(HKEY_CURRENT_USER, "TidewipeTestValue");
    }

    std::optional<Leftover> Undo(const std::string& line) { return UndoEntry(line, actions_); }

    ScratchFolder folder_;
    SystemRemovalActions actions_;
};

TEST_F(RemovalActionsTest, RemovesOnlyAnEmptyDirectory)
{
    const std::string empty = folder_ / "Empty";
    const std::string full = folder_ / "Full";
    CreateDirectoryA(empty.c_str(), nullptr);
    CreateDirectoryA(full.c_str(), nullptr);
    WriteFile(full + "\\kept.txt", "x");

    EXPECT_EQ(Undo("CreateDir::" + empty), std::nullopt);
    EXPECT_FALSE(Exists(empty));
    EXPECT_EQ(Undo("CreateDir::" + full), (Leftover{ItemKind::Directory, full}));
    EXPECT_TRUE(Exists(full + "\\kept.txt"));
    EXPECT_EQ(Undo("CreateDir::" + (folder_ / "Missing")), std::nullopt);
    EXPECT_EQ(Undo("CreateDir::"), std::nullopt);
}

TEST_F(RemovalActionsTest, DeletesAFileButNotAReadOnlyOne)
{
    const std::string plain = folder_ / "plain.txt";
    const std::string readOnly = folder_ / "read-only.txt";
    WriteFile(plain, "x");
    WriteFile(readOnly, "x");
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);

    // Doubled backslashes in the log name the same file.
    std::string doubled = plain;
    for (size_t at = doubled.find('\\'); at != std::string::npos; at = doubled.find('\\', at + 2)) doubled.insert(at, 1, '\\');
    EXPECT_EQ(Undo("CreateFile::" + doubled), std::nullopt);
    EXPECT_FALSE(Exists(plain));
    EXPECT_EQ(Undo("CreateFile::" + readOnly), (Leftover{ItemKind::File, readOnly}));
    EXPECT_TRUE(Exists(readOnly));
    EXPECT_EQ(Undo("CreateFile::" + (folder_ / "missing.txt")), std::nullopt);
}

TEST_F(RemovalActionsTest, DeletesAKeyWithItsSubKeysAndValues)
{
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const std::string app = std::string(kKey) + "\\App";
        SetValue(root, app, "Size", "1");
        SetValue(root, app + "\\A\\Deep\\Deeper", "V", "2");
        SetValue(root, app + "\\B", "", "3");
        CreateKey(root, app + "\\C");
        CreateKey(root, std::string(kKey) + "\\Sibling");
    }
    EXPECT_EQ(Undo("CreateRegKey::HKEY_CURRENT_USER\\Software\\\\TidewipeTests\\App"), std::nullopt);
    EXPECT_EQ(Undo("CreateRegKey::hkey_local_machine\\Software\\TidewipeTests\\App"), std::nullopt);
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        EXPECT_FALSE(KeyExists(root, std::string(kKey) + "\\App"));
        EXPECT_TRUE(KeyExists(root, std::string(kKey) + "\\Sibling"));
    }
}

TEST_F(RemovalActionsTest, ShortRootNameMeansTheCurrentUser)
{
    CreateKey(HKEY_CURRENT_USER, std::string(kKey) + "\\App");
    CreateKey(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\App");
    EXPECT_EQ(Undo("CreateRegKey::HKLM\\Software\\TidewipeTests\\App"), std::nullopt);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(kKey) + "\\App"));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\App"));
}

TEST_F(RemovalActionsTest, NeverEmptiesARootKey)
{
    CreateKey(HKEY_CURRENT_USER, kKey);
    const auto leftover = Undo("CreateRegKey::HKEY_CURRENT_USER\\");
    ASSERT_TRUE(leftover.has_value());
    EXPECT_EQ(leftover->kind, ItemKind::RegistryKey);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kKey));
}

TEST_F(RemovalActionsTest, DeletesNamedAndDefaultValues)
{
    const std::string app = std::string(kKey) + "\\App";
    SetValue(HKEY_CURRENT_USER, app, "Size", "1");
    SetValue(HKEY_CURRENT_USER, app, "", "default");
    SetValue(HKEY_CURRENT_USER, app, "Other", "2");
    RegSetValueExA(HKEY_CURRENT_USER, "TidewipeTestValue", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);

    EXPECT_EQ(Undo("CreateRegValue::HKEY_CURRENT_USER\\Software\\TidewipeTests\\App\\Size"), std::nullopt);
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, app, "Size"));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, app, ""));
    EXPECT_EQ(Undo("CreateRegValue::HKEY_CURRENT_USER\\Software\\TidewipeTests\\App\\"), std::nullopt);
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, app, ""));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, app, "Other"));
    EXPECT_EQ(Undo("CreateRegValue::TidewipeTestValue"), std::nullopt);
    EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, "", "TidewipeTestValue"));
}

TEST_F(RemovalActionsTest, AValueOfAMissingKeyCreatesNothing)
{
    EXPECT_EQ(Undo("CreateRegValue::HKEY_CURRENT_USER\\Software\\TidewipeTests\\Missing\\Size"), std::nullopt);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, std::string(kKey) + "\\Missing"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey));
}

class RegisterDllTest : public RemovalActionsTest {
protected:
    void SetUp() override
    {
        RemovalActionsTest::SetUp();
        DeleteTree(HKEY_CURRENT_USER, kDllKey);
        ASSERT_TRUE(win::StartAndWait("regsvr32.exe /s \"" + dll_ + "\"", win::SystemDirectory() + "\\regsvr32.exe"));
        ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, kDllKey)) << "the test DLL did not register";
    }
    void TearDown() override
    {
        DeleteTree(HKEY_CURRENT_USER, kDllKey);
        RemovalActionsTest::TearDown();
    }

    static constexpr const char* kDllKey = "Software\\TidewipeTestDll";
    const std::string dll_ = ProgramFolder() + "\\tidewipe_test_dll.dll";
};

TEST_F(RegisterDllTest, UnregistersTheDll)
{
    EXPECT_EQ(Undo("RegisterDLL::" + dll_), std::nullopt);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kDllKey));
}

TEST_F(RegisterDllTest, RunsTheSystemsRegsvr32NotOneInTheCurrentDirectory)
{
    const std::string planted = folder_ / "regsvr32.exe";
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\tidewipe_test_helper.exe").c_str(), planted.c_str(), FALSE));
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(folder_.Path().c_str());
    const auto leftover = Undo("RegisterDLL::" + dll_);
    SetCurrentDirectoryA(previous);

    EXPECT_EQ(leftover, std::nullopt);
    EXPECT_FALSE(Exists(planted + ".ran"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kDllKey));
}

TEST_F(RemovalActionsTest, ExecRunsTheCommandLineAndWaitsForIt)
{
    const std::string helper = ProgramFolder() + "\\tidewipe_test_helper.exe";
    const std::string marker = folder_ / "marker.txt";
    EXPECT_EQ(Undo("Exec::\"" + helper + "\" mark \"" + marker + "\" 300"), std::nullopt);
    EXPECT_TRUE(Exists(marker));
    EXPECT_EQ(Undo("Exec::" + (folder_ / "no-such-program.exe")), std::nullopt);
}

}  // namespace
}  // namespace tidewipe
