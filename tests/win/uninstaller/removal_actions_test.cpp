// Undoing log lines against the prefix's real file system, registry and processes.
#include <aclapi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program_file.h"
#include "restart_operations.h"
#include "scratch_folder.h"
#include "scratch_keys.h"
#include "started_process.h"
#include "system_removal_actions.h"
#include "undo_entry.h"
#include "win/handle.h"
#include "win/process.h"
#include "win/text_conversion.h"

namespace tidewipe {
namespace {

using namespace testing_support;

constexpr const char* kKey = "Software\\TidewipeTests";
// The lines of a walk that names nothing: a walk's lines stay there while it lasts.
const std::vector<std::string> kNoLines;

// Gives the key a list of rights that lets everyone read it, delete it and change the
// list again, but not write to it.
void DenyWriting(HKEY root, const std::string& key)
{
    win::UniqueKey opened;
    ASSERT_EQ(RegOpenKeyExA(root, key.c_str(), 0, KEY_ALL_ACCESS, opened.put()), ERROR_SUCCESS);
    EXPLICIT_ACCESSA allow{};
    allow.grfAccessPermissions = KEY_READ | DELETE | WRITE_DAC;
    allow.grfAccessMode = SET_ACCESS;
    allow.grfInheritance = NO_INHERITANCE;
    allow.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    allow.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    allow.Trustee.ptstrName = const_cast<char*>("EVERYONE");
    PACL acl = nullptr;
    ASSERT_EQ(SetEntriesInAclA(1, &allow, nullptr, &acl), ERROR_SUCCESS);
    EXPECT_EQ(SetSecurityInfo(opened.get(), SE_REGISTRY_KEY,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, acl,
                              nullptr),
              ERROR_SUCCESS);
    LocalFree(acl);
}

// The key's name in the registry's own namespace ("\\REGISTRY\\MACHINE\\..."), as a
// link's target gives it. It is read from the opened key: a 32-bit process on 64-bit
// Windows sees HKEY_LOCAL_MACHINE\Software through Wow6432Node.
std::wstring NativeName(HKEY root, const std::string& key)
{
    using QueryKeyFn = LONG(NTAPI*)(HANDLE, int, PVOID, ULONG, PULONG);
    const auto queryKey = reinterpret_cast<QueryKeyFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryKey")));
    win::UniqueKey opened;
    if (queryKey == nullptr || RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, opened.put()) != ERROR_SUCCESS) return {};
    constexpr int kKeyNameInformation = 3;
    std::vector<BYTE> info(4096);
    ULONG size = 0;
    const LONG status =
        queryKey(opened.get(), kKeyNameInformation, info.data(), static_cast<ULONG>(info.size()), &size);
    if (status != 0) return {};
    ULONG length = 0;
    std::memcpy(&length, info.data(), sizeof length);
    return {reinterpret_cast<const wchar_t*>(info.data() + sizeof length), length / sizeof(wchar_t)};
}

// A symbolic link at the key that points to the target, a path of the registry's own
// namespace ("\\REGISTRY\\MACHINE\\...").
void CreateLink(HKEY root, const std::string& key, const std::wstring& target)
{
    win::UniqueKey link;
    ASSERT_EQ(RegCreateKeyExA(root, key.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS | KEY_CREATE_LINK,
                              nullptr, link.put(), nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(link.get(), L"SymbolicLinkValue", 0, REG_LINK,
                             reinterpret_cast<const BYTE*>(target.data()),
                             static_cast<DWORD>(target.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

class RemovalActionsTest : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        DeleteLinks(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\App");
        DeleteLinks(HKEY_LOCAL_MACHINE, kKey);
        DeleteTree(HKEY_CURRENT_USER, kKey);
        DeleteTree(HKEY_LOCAL_MACHINE, kKey);
        RegDeleteValueA(HKEY_CURRENT_USER, "TidewipeTestValue");
    }

    std::optional<Leftover> Undo(const std::string& line) { return UndoEntry(line, actions_); }

    // Links that a test left behind, deleted as links before the tree around them.
    static void DeleteLinks(HKEY root, const std::string& key)
    {
        for (const char* name : {"\\Link", "\\OtherLink"}) {
            win::UniqueKey link;
            if (RegOpenKeyExA(root, (key + name).c_str(), REG_OPTION_OPEN_LINK, DELETE, link.put()) != ERROR_SUCCESS)
                continue;
            using DeleteKeyFn = LONG(NTAPI*)(HANDLE);
            const auto deleteKey = reinterpret_cast<DeleteKeyFn>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
            deleteKey(link.get());
        }
    }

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
    for (size_t at = doubled.find('\\'); at != std::string::npos; at = doubled.find('\\', at + 2))
        doubled.insert(at, 1, '\\');
    EXPECT_EQ(Undo("CreateFile::" + doubled), std::nullopt);
    EXPECT_FALSE(Exists(plain));
    EXPECT_EQ(Undo("CreateFile::" + readOnly), (Leftover{ItemKind::File, readOnly}));
    EXPECT_TRUE(Exists(readOnly));
    EXPECT_EQ(Undo("CreateFile::" + (folder_ / "missing.txt")), std::nullopt);
}

// A file that a program holds open is left to Windows to delete when it restarts, and
// so is a directory that only such files keep; a directory with anything else in it
// stays. The registry's list of those operations is cleaned again afterwards.
TEST_F(RemovalActionsTest, WhatIsInUseIsDeletedAtTheNextRestart)
{
    const std::string app = folder_ / "App";
    const std::string data = app + "\\Data";
    const std::string mixed = folder_ / "Mixed";
    for (const std::string& directory : {app, data, mixed}) CreateDirectoryA(directory.c_str(), nullptr);
    const std::string held = data + "\\held.dll";
    const std::string heldToo = mixed + "\\held.dll";
    WriteFile(held, "x");
    WriteFile(heldToo, "x");
    WriteFile(mixed + "\\user data.txt", "x");
    struct Forget {
        std::string folder;
        ~Forget() { ForgetRestartOperationsUnder(folder); }
    } forget{folder_.Path()};
    {
        const win::UniqueFile holding(
            CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        const win::UniqueFile holdingToo(
            CreateFileA(heldToo.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(holding && holdingToo);

        EXPECT_EQ(Undo("CreateFile::" + held), (Leftover{ItemKind::File, held, Removal::AtRestart}));
        EXPECT_EQ(Undo("CreateDir::" + data), (Leftover{ItemKind::Directory, data, Removal::AtRestart}));
        EXPECT_EQ(Undo("CreateDir::" + app), (Leftover{ItemKind::Directory, app, Removal::AtRestart}));
        EXPECT_EQ(Undo("CreateFile::" + heldToo), (Leftover{ItemKind::File, heldToo, Removal::AtRestart}));
        EXPECT_EQ(Undo("CreateDir::" + mixed), (Leftover{ItemKind::Directory, mixed}));
    }
    EXPECT_TRUE(Exists(held));
    // In the order asked: the file before its directory, the directory before its parent.
    const auto suffixes = [&](const std::vector<std::string>& paths) {
        std::vector<std::string> ours;
        for (const std::string& path : paths)
            if (path.find(folder_.Path()) != std::string::npos) ours.push_back(path.substr(path.find(folder_.Path())));
        return ours;
    };
    EXPECT_EQ(suffixes(DeletedAtRestart()), (std::vector<std::string>{held, data, app, heldToo}));
    ForgetRestartOperationsUnder(folder_.Path());
    EXPECT_TRUE(suffixes(DeletedAtRestart()).empty());
}

// A helper program started in the background with the arguments, ended by the test.
class Started {
public:
    explicit Started(const std::string& commandLine) { started_ = StartProcess(commandLine); }
    ~Started()
    {
        if (!started_) return;
        TerminateProcess(started_.process.get(), 0);
        WaitForSingleObject(started_.process.get(), 5000);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    bool Running() const { return started_ && WaitForSingleObject(started_.process.get(), 0) == WAIT_TIMEOUT; }

private:
    StartedProcess started_;
};

bool WaitForFile(const std::string& path)
{
    for (int waited = 0; waited < 10000; waited += 20) {
        if (Exists(path)) return true;
        Sleep(20);
    }
    return false;
}

// Deleting a running program or a loaded DLL is refused with "access denied", as for a
// file that the user may not delete; yet such a file is in use, and goes at the next
// restart. A read-only file, which the user may not delete, stays and is never asked for.
TEST_F(RemovalActionsTest, ARunningProgramAndALoadedDllAreDeletedAtTheNextRestart)
{
    struct Forget {
        std::string folder;
        ~Forget() { ForgetRestartOperationsUnder(folder); }
    } forget{folder_.Path()};
    const std::string program = folder_ / "running.exe";
    const std::string library = folder_ / "loaded.dll";
    const std::string readOnly = folder_ / "read-only.dll";
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\tidewipe_test_helper.exe").c_str(), program.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\tidewipe_test_dll.dll").c_str(), library.c_str(), FALSE));
    WriteFile(readOnly, "x");
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    const Started running("\"" + program + "\" hold \"" + (folder_ / "release") + "\"");
    ASSERT_TRUE(WaitForFile(program + ".ran") && running.Running());
    const HMODULE loaded = LoadLibraryA(library.c_str());
    ASSERT_NE(loaded, nullptr);

    EXPECT_EQ(Undo("CreateFile::" + program), (Leftover{ItemKind::File, program, Removal::AtRestart}));
    EXPECT_EQ(Undo("CreateFile::" + library), (Leftover{ItemKind::File, library, Removal::AtRestart}));
    EXPECT_EQ(Undo("CreateFile::" + readOnly), (Leftover{ItemKind::File, readOnly}));
    FreeLibrary(loaded);
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    std::vector<std::string> ours;
    for (const std::string& path : DeletedAtRestart())
        if (path.find(folder_.Path()) != std::string::npos) ours.push_back(path.substr(path.find(folder_.Path())));
    EXPECT_EQ(ours, (std::vector<std::string>{program, library}));
}

// An empty folder that another process holds as its current directory cannot be
// removed (32); it goes at the next restart.
TEST_F(RemovalActionsTest, AFolderHeldAsACurrentDirectoryIsDeletedAtTheNextRestart)
{
    struct Forget {
        std::string folder;
        ~Forget() { ForgetRestartOperationsUnder(folder); }
    } forget{folder_.Path()};
    const std::string held = folder_ / "Start in";
    const std::string file = folder_ / "open.txt";
    CreateDirectoryA(held.c_str(), nullptr);
    WriteFile(file, "x");
    const Started occupying("\"" + ProgramFolder() + "\\tidewipe_test_helper.exe\" occupy \"" + file + "\" \"" + held +
                            "\" \"" + (folder_ / "ready") + "\" \"" + (folder_ / "release") + "\"");
    ASSERT_TRUE(WaitForFile(folder_ / "ready"));
    EXPECT_EQ(Undo("CreateDir::" + held), (Leftover{ItemKind::Directory, held, Removal::AtRestart}));
    WriteFile(folder_ / "release", "");
}

// With a bound on the wait, a program still running when it is over is left running
// and stays; the walk goes on. Without one, the walk waits until the program ends.
TEST_F(RemovalActionsTest, ACommandStillRunningAfterTheWaitStaysAndRuns)
{
    const std::string helper = ProgramFolder() + "\\tidewipe_test_helper.exe";
    const std::string release = folder_ / "release";
    const std::string hold = "\"" + helper + "\" hold \"" + release + "\"";
    actions_.SetWaitLimit(1);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(Undo("Exec::" + hold), (Leftover{ItemKind::Command, hold}));
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, 900u);
    EXPECT_LT(waited, 5000u);
    // A program that ends within the bound is not judged.
    EXPECT_EQ(Undo("Exec::\"" + helper + "\" mark \"" + (folder_ / "marker") + "\""), std::nullopt);
    EXPECT_TRUE(Exists(folder_ / "marker"));
    WriteFile(release, "");
    actions_.SetWaitLimit(std::nullopt);
}

// The keys that Windows keeps are never removed, whichever way a log names them; those
// that the prefix has stay and are listed, those it lacks count as gone. The keys that an
// installation makes for itself go.
TEST_F(RemovalActionsTest, KeysThatWindowsKeepsStayAndAnInstallationsOwnGo)
{
    const char* const kept[] = {
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control",
        "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001",
        "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Services",
        "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\EventLog",
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon",
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options",
        "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Cryptography",
        "HKEY_CLASSES_ROOT\\.exe",
        "HKEY_CLASSES_ROOT\\exefile",
        "HKEY_CLASSES_ROOT\\lnkfile",
        "HKEY_CLASSES_ROOT\\http",
        "HKEY_CLASSES_ROOT\\*\\shellex\\ContextMenuHandlers",
        "HKEY_CLASSES_ROOT\\Directory\\shell",
        "HKEY_LOCAL_MACHINE\\Software\\Classes\\Wow6432Node",
        "HKEY_CURRENT_USER\\Software\\Classes\\Wow6432Node",
    };
    for (const char* argument : kept) {
        SCOPED_TRACE(argument);
        const std::string key = std::string(argument).substr(std::string(argument).find('\\') + 1);
        const HKEY root = std::string(argument).starts_with("HKEY_LOCAL_MACHINE")  ? HKEY_LOCAL_MACHINE
                          : std::string(argument).starts_with("HKEY_CLASSES_ROOT") ? HKEY_CLASSES_ROOT
                                                                                   : HKEY_CURRENT_USER;
        const bool there = KeyExists(root, key);
        const std::optional<Leftover> left = Undo(std::string("CreateRegKey::") + argument);
        EXPECT_EQ(KeyExists(root, key), there) << "the key was removed";
        if (there)
            EXPECT_EQ(left, (Leftover{ItemKind::RegistryKey, argument}));
        else
            EXPECT_EQ(left, std::nullopt) << "a key that is not there is gone";
    }
    const std::string vendor = std::string(kKey) + "\\Vendor";
    const std::string entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\TidewipeTestsApp";
    SetValue(HKEY_CURRENT_USER, vendor, "Path", "C:\\App");
    SetValue(HKEY_CURRENT_USER, entry, "DisplayName", "App");
    // The entry is this installation's: it names the uninstaller that the log removes.
    const std::string uninstaller = folder_ / "App\\tidewipe.exe";
    SetValue(HKEY_CURRENT_USER, entry, "UninstallString", "\"" + uninstaller + "\" /S");
    const std::vector<std::string> lines = {"CreateFile::" + uninstaller};
    actions_.BeginWalk(rtl::TextEncoding::Ansi, lines);
    EXPECT_EQ(Undo("CreateRegKey::HKEY_CURRENT_USER\\" + vendor), std::nullopt);
    EXPECT_EQ(Undo("CreateRegKey::HKEY_CURRENT_USER\\" + entry), std::nullopt);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, vendor));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, entry));
    DeleteTree(HKEY_CURRENT_USER, entry);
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

// A link inside a key that the log names, and a link that the log names itself: each
// goes as a link, and what it points to stays as it was.
TEST_F(RemovalActionsTest, DeletesRegistryLinksAsLinksAndLeavesTheirTargets)
{
    const std::string target = std::string(kKey) + "\\Target";
    SetValue(HKEY_LOCAL_MACHINE, target, "Kept", "1");
    SetValue(HKEY_LOCAL_MACHINE, target + "\\Sub", "Deep", "2");
    const std::wstring targetPath = NativeName(HKEY_LOCAL_MACHINE, target);
    ASSERT_EQ(_wcsnicmp(targetPath.c_str(), L"\\REGISTRY\\MACHINE\\", 18), 0) << win::WideToUtf8(targetPath);
    CreateKey(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\App");
    CreateLink(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\App\\Link", targetPath);
    CreateLink(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\OtherLink", targetPath);
    ASSERT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\App\\Link\\Sub", "Deep")) << "no link made";

    EXPECT_EQ(Undo("CreateRegKey::HKEY_LOCAL_MACHINE\\Software\\TidewipeTests\\App"), std::nullopt);
    EXPECT_EQ(Undo("CreateRegKey::HKEY_LOCAL_MACHINE\\Software\\TidewipeTests\\OtherLink"), std::nullopt);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kKey) + "\\App"));
    HKEY link = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kKey) + "\\OtherLink").c_str(), REG_OPTION_OPEN_LINK,
                            KEY_READ, &link),
              ERROR_SUCCESS);
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, target, "Kept"));
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, target + "\\Sub", "Deep"));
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

// A key that may be read but not written: a value in it stays, and one that is not in
// it is not reported.
TEST_F(RemovalActionsTest, AValueOfAKeyThatCannotBeWrittenIsJudgedByLookingForIt)
{
    const std::string app = std::string(kKey) + "\\ReadOnly";
    SetValue(HKEY_CURRENT_USER, app, "Present", "1");
    DenyWriting(HKEY_CURRENT_USER, app);
    HKEY probe = nullptr;
    ASSERT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, app.c_str(), 0, KEY_ALL_ACCESS, &probe), ERROR_SUCCESS)
        << "the key can still be written";

    EXPECT_EQ(Undo("CreateRegValue::HKEY_CURRENT_USER\\" + app + "\\Absent"), std::nullopt);
    EXPECT_EQ(Undo("CreateRegValue::HKEY_CURRENT_USER\\" + app + "\\Present"),
              (Leftover{ItemKind::RegistryValue, "HKEY_CURRENT_USER\\" + app + "\\Present"}));
    EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, app, "Present"));
}

// Names longer than the file system or the registry takes: nothing of that name was
// there, so nothing stayed.
TEST_F(RemovalActionsTest, ANameTooLongForTheSystemThatIsNotThereIsGone)
{
    const std::string longFile = folder_ / (std::string(150, 'f') + "\\" + std::string(150, 'g') + ".txt");
    const std::string longKey = "HKEY_CURRENT_USER\\" + std::string(kKey) + "\\" + std::string(300, 'k');
    CreateKey(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(Undo("CreateFile::" + longFile), std::nullopt);
    EXPECT_EQ(Undo("CreateDir::" + longFile), std::nullopt);
    EXPECT_EQ(Undo("CreateRegKey::" + longKey), std::nullopt);
    EXPECT_EQ(Undo("CreateRegValue::" + longKey + "\\Size"), std::nullopt);
    EXPECT_EQ(Undo("CreateRegValue::HKEY_CURRENT_USER\\" + std::string(kKey) + "\\" + std::string(17000, 'v')),
              std::nullopt);
}

// A file of a long path that is there stays, and is reported.
TEST_F(RemovalActionsTest, ALongPathThatIsThereStays)
{
    const std::string directory = folder_ / std::string(200, 'd');
    const std::string file = directory + "\\" + std::string(100, 'f') + ".txt";
    const std::wstring longForm = L"\\\\?\\" + std::wstring(file.begin(), file.end());
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + std::wstring(directory.begin(), directory.end())).c_str(), nullptr));
    ASSERT_TRUE(win::UniqueFile(
        CreateFileW(longForm.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)));
    const std::optional<Leftover> leftover = Undo("CreateFile::" + file);
    if (GetFileAttributesW(longForm.c_str()) != INVALID_FILE_ATTRIBUTES) {
        EXPECT_EQ(leftover, (Leftover{ItemKind::File, file}));
    } else {
        EXPECT_EQ(leftover, std::nullopt) << "removed, yet reported";
    }
    DeleteFileW(longForm.c_str());
    RemoveDirectoryW((L"\\\\?\\" + std::wstring(directory.begin(), directory.end())).c_str());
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

// A DLL named without a full path is the one in the folder that the actions were made
// in, also once the process works elsewhere.
TEST_F(RegisterDllTest, ARelativePathMeansTheStartFolder)
{
    ASSERT_TRUE(CopyFileA(dll_.c_str(), (folder_ / "copy of the dll.dll").c_str(), FALSE));
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(folder_.Path().c_str());
    SystemRemovalActions startedHere;
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(UndoEntry("RegisterDLL::copy of the dll.dll", startedHere), std::nullopt);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kDllKey));
}

TEST_F(RemovalActionsTest, ExecRunsTheCommandLineAndWaitsForIt)
{
    const std::string helper = ProgramFolder() + "\\tidewipe_test_helper.exe";
    const std::string marker = folder_ / "marker.txt";
    EXPECT_EQ(Undo("Exec::\"" + helper + "\" mark \"" + marker + "\" 300"), std::nullopt);
    EXPECT_TRUE(Exists(marker));
}

// A program that cannot be started holds nothing up: the walk goes on at once with
// the line before it, which is undone.
TEST_F(RemovalActionsTest, ExecOfAMissingProgramLetsTheWalkGoOn)
{
    const std::string next = folder_ / "installed-before.txt";
    WriteFile(next, "x");
    const std::vector<std::string> log = {"CreateFile::" + next,
                                          "Exec::\"" + (folder_ / "no-such-program.exe") + "\" /x",
                                          "Exec::tidewipe-no-such-program"};
    const ULONGLONG start = GetTickCount64();
    std::vector<std::optional<Leftover>> results;
    for (auto line = log.rbegin(); line != log.rend(); ++line) EXPECT_NO_THROW(results.push_back(Undo(*line)));
    EXPECT_LT(GetTickCount64() - start, 5000u);
    ASSERT_EQ(results.size(), log.size());
    EXPECT_EQ(results.back(), std::nullopt);
    EXPECT_FALSE(Exists(next));
}

// ---- UTF-8 logs --------------------------------------------------------------

bool ExistsW(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TouchW(const std::wstring& path)
{
    const win::UniqueFile made(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool KeyExistsW(const std::wstring& key)
{
    win::UniqueKey opened;
    return RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, opened.put()) == ERROR_SUCCESS;
}

bool ValueExistsW(const std::wstring& key, const std::wstring& name)
{
    return RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

void SetValueW(const std::wstring& key, const std::wstring& name)
{
    const wchar_t data[] = L"1";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), REG_SZ, data, sizeof data), ERROR_SUCCESS);
}

// Kyrgyz letters that code page 1251 lacks: ү, ө, ң.
const std::wstring kKyrgyz = L"\x04AF\x04E9\x04A3";

class Utf8LogTest : public RemovalActionsTest {
protected:
    std::optional<Leftover> UndoUtf8(const std::wstring& line)
    {
        actions_.BeginWalk(rtl::TextEncoding::Utf8, kNoLines);
        return UndoEntry(win::WideToUtf8(line), actions_, rtl::TextEncoding::Utf8);
    }
    const std::wstring wideFolder_ = win::AnsiToWide(folder_.Path());
};

// A UTF-8 log's names reach the system whole: a folder, a file, a key with its sub-keys,
// a value and a program whose names hold ү, ө and ң are removed or run.
TEST_F(Utf8LogTest, RemovesWhatNamesBeyondTheAnsiCodePageName)
{
    const std::wstring app = wideFolder_ + L"\\App " + kKyrgyz;
    const std::wstring file = app + L"\\" + kKyrgyz + L".tbl";
    ASSERT_TRUE(CreateDirectoryW(app.c_str(), nullptr));
    TouchW(file);
    const std::wstring key = L"Software\\TidewipeTests\\" + kKyrgyz;
    SetValueW(key + L"\\Sub " + kKyrgyz, L"V");
    const std::wstring run = L"Software\\TidewipeTests\\Run";
    SetValueW(run, L"Value " + kKyrgyz);
    SetValueW(run, L"Other");
    const std::wstring program = app + L"\\" + kKyrgyz + L".exe";
    ASSERT_TRUE(
        CopyFileW(win::AnsiToWide(ProgramFolder() + "\\tidewipe_test_helper.exe").c_str(), program.c_str(), FALSE));
    const std::string marker = folder_ / "ran.txt";

    EXPECT_EQ(UndoUtf8(L"Exec::\"" + program + L"\" mark \"" + win::AnsiToWide(marker) + L"\""), std::nullopt);
    EXPECT_TRUE(Exists(marker));
    EXPECT_EQ(UndoUtf8(L"CreateRegValue::HKEY_CURRENT_USER\\" + run + L"\\Value " + kKyrgyz), std::nullopt);
    EXPECT_FALSE(ValueExistsW(run, L"Value " + kKyrgyz));
    EXPECT_TRUE(ValueExistsW(run, L"Other"));
    EXPECT_EQ(UndoUtf8(L"CreateRegKey::HKEY_CURRENT_USER\\" + key), std::nullopt);
    EXPECT_FALSE(KeyExistsW(key));
    EXPECT_EQ(UndoUtf8(L"CreateFile::" + program), std::nullopt);
    EXPECT_EQ(UndoUtf8(L"CreateFile::" + file), std::nullopt);
    EXPECT_FALSE(ExistsW(file));
    EXPECT_EQ(UndoUtf8(L"CreateDir::" + app), std::nullopt);
    EXPECT_FALSE(ExistsW(app));
}

// Without the mark the same bytes are ANSI text and go to the ANSI calls: read in the
// code page they name another file, which is not there (so nothing stays to be
// named), and the file that the UTF-8 meant stays untouched.
TEST_F(Utf8LogTest, TheSameBytesInAnAnsiLogNameSomethingElse)
{
    const std::wstring file = wideFolder_ + L"\\" + kKyrgyz + L".tbl";
    TouchW(file);
    const std::string line = "CreateFile::" + win::WideToUtf8(file);
    EXPECT_EQ(UndoEntry(line, actions_), std::nullopt);
    EXPECT_TRUE(ExistsW(file));
    EXPECT_EQ(UndoUtf8(L"CreateFile::" + file), std::nullopt);
    EXPECT_FALSE(ExistsW(file));
}

// ---- the program's own file --------------------------------------------------

// A running program's file cannot be deleted (Windows answers 5), but it can be moved;
// here a read-only file, which answers the same, stands in for the program's file.
class ProgramFileTest : public ::testing::Test {
protected:
    ProgramFileTest()
    {
        CreateDirectoryW(app_.c_str(), nullptr);
        CreateDirectoryW(bin_.c_str(), nullptr);
    }
    ~ProgramFileTest() override
    {
        for (const std::wstring& moved : moved_) {
            SetFileAttributesW(moved.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(moved.c_str());
            ForgetRestartOperationsUnder(win::WideToAnsi(moved));
        }
    }

    std::wstring MakeProgram(const std::wstring& path)
    {
        TouchW(path);
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
        return path;
    }
    // The removals of a walk of a UTF-8 log, with the program's file at the path.
    std::unique_ptr<SystemRemovalActions> Actions(const std::wstring& program)
    {
        auto actions = std::make_unique<SystemRemovalActions>(program);
        actions->BeginWalk(rtl::TextEncoding::Utf8, kNoLines);
        return actions;
    }
    static std::optional<Leftover> Undo(SystemRemovalActions& actions, const std::wstring& line)
    {
        return UndoEntry(win::WideToUtf8(line), actions, rtl::TextEncoding::Utf8);
    }
    // Checks that the program's file went into the temporary folder whole.
    void ExpectMovedToTemp(const SystemRemovalActions& actions)
    {
        const std::wstring& moved = actions.ProgramMovedTo();
        ASSERT_FALSE(moved.empty());
        moved_.push_back(moved);
        EXPECT_TRUE(moved.starts_with(TemporaryFolder())) << win::WideToUtf8(moved);
        EXPECT_TRUE(ExistsW(moved));
        // Asked for deletion at the next restart (this prefix's user may ask).
        bool asked = false;
        for (const std::string& path : DeletedAtRestart())
            if (win::AnsiToWide(path).ends_with(moved.substr(moved.rfind(L'\\')))) asked = true;
        EXPECT_TRUE(asked);
    }

    ScratchFolder folder_;
    const std::wstring app_ = win::AnsiToWide(folder_.Path()) + L"\\Dayglass " + kKyrgyz;
    const std::wstring bin_ = app_ + L"\\bin";
    std::vector<std::wstring> moved_;
};

// Named in any spelling (another letter case, its short 8.3 name), the program's file
// is moved away and counts as gone; another file that cannot be deleted stays.
TEST_F(ProgramFileTest, NamedInAnySpellingItMovesIntoTheTemporaryFolder)
{
    const std::wstring program = MakeProgram(app_ + L"\\tidewipe uninstaller.exe");
    const std::wstring other = MakeProgram(app_ + L"\\other.exe");
    wchar_t shortName[MAX_PATH];
    ASSERT_NE(GetShortPathNameW(program.c_str(), shortName, MAX_PATH), 0u);
    std::wstring upper = program;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    for (const std::wstring& spelling : {upper, std::wstring(shortName)}) {
        SCOPED_TRACE(win::WideToUtf8(spelling));
        MakeProgram(program);
        const auto actions = Actions(program);
        EXPECT_EQ(Undo(*actions, L"CreateFile::" + other), (Leftover{ItemKind::File, win::WideToUtf8(other)}));
        EXPECT_TRUE(actions->ProgramMovedTo().empty());
        EXPECT_EQ(Undo(*actions, L"CreateFile::" + spelling), std::nullopt);
        EXPECT_FALSE(ExistsW(program));
        ExpectMovedToTemp(*actions);
    }
    EXPECT_TRUE(ExistsW(other));
}

// A directory that holds the program's file, directly or further down, is not kept by
// it: the file moves away and the directory goes. A directory that does not hold it
// moves nothing.
TEST_F(ProgramFileTest, ADirectoryThatHoldsItGoesAndItMovesAway)
{
    const std::wstring program = MakeProgram(bin_ + L"\\tidewipe.exe");
    const auto actions = Actions(program);
    const std::wstring elsewhere = win::AnsiToWide(folder_.Path()) + L"\\Elsewhere";
    CreateDirectoryW(elsewhere.c_str(), nullptr);
    TouchW(elsewhere + L"\\kept.txt");
    EXPECT_EQ(Undo(*actions, L"CreateDir::" + elsewhere), (Leftover{ItemKind::Directory, win::WideToUtf8(elsewhere)}));
    EXPECT_TRUE(actions->ProgramMovedTo().empty());
    // Named by the folder two levels up, in upper case: the inner folder stays, empty.
    std::wstring upper = app_;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    EXPECT_EQ(Undo(*actions, L"CreateDir::" + upper), (Leftover{ItemKind::Directory, win::WideToUtf8(upper)}));
    EXPECT_FALSE(ExistsW(program));
    ExpectMovedToTemp(*actions);
    EXPECT_EQ(Undo(*actions, L"CreateDir::" + bin_), std::nullopt);
    EXPECT_EQ(Undo(*actions, L"CreateDir::" + app_), std::nullopt);
    EXPECT_FALSE(ExistsW(app_));
}

// The uninstaller started from its own folder: that folder, its current directory and
// the home of its file, goes when the log names it. The current directory is left for
// the system folder only then; removing another directory leaves it where it is.
TEST_F(ProgramFileTest, ItsCurrentDirectoryIsLeftWhenItIsToGo)
{
    const auto current = [] {
        wchar_t directory[MAX_PATH];
        return std::wstring(directory, GetCurrentDirectoryW(MAX_PATH, directory));
    };
    const std::wstring previous = current();
    const std::wstring program = MakeProgram(bin_ + L"\\tidewipe.exe");
    ASSERT_TRUE(SetCurrentDirectoryW(bin_.c_str()));
    const auto actions = Actions(program);
    const std::wstring elsewhere = win::AnsiToWide(folder_.Path()) + L"\\Elsewhere";
    CreateDirectoryW(elsewhere.c_str(), nullptr);
    EXPECT_EQ(Undo(*actions, L"CreateDir::" + elsewhere), std::nullopt);
    const std::wstring untouched = current();
    EXPECT_EQ(Undo(*actions, L"CreateDir::" + bin_), std::nullopt);
    const std::wstring left = current();
    SetCurrentDirectoryW(previous.c_str());
    EXPECT_EQ(untouched, bin_);
    EXPECT_EQ(left, win::WideSystemDirectory());
    EXPECT_FALSE(ExistsW(bin_));
    ExpectMovedToTemp(*actions);
    EXPECT_EQ(Undo(*actions, L"CreateDir::" + app_), std::nullopt);
    EXPECT_FALSE(ExistsW(app_));
}

}  // namespace
}  // namespace tidewipe
