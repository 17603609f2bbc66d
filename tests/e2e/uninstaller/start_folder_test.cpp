// The folder that tidewipe was started in: what a relative path of the log means, and
// every name of the directory that it works in.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "driver.h"
#include "scratch_folder.h"
#include "tidewipe_e2e.h"
#include "win/process.h"

namespace tidewipe_test {
namespace {

using namespace testing_support;

class TidewipeStartFolder : public TidewipeTest {};

// The temporary folder of the programs that this test starts (TEMP and TMP), for as
// long as it lives.
class ChildTemporaryFolder {
public:
    explicit ChildTemporaryFolder(const std::string& folder)
    {
        for (const char* name : {"TEMP", "TMP"}) {
            char value[MAX_PATH] = "";
            GetEnvironmentVariableA(name, value, MAX_PATH);
            previous_.emplace_back(name, value);
            SetEnvironmentVariableA(name, folder.c_str());
        }
    }
    ~ChildTemporaryFolder()
    {
        for (const auto& [name, value] : previous_) SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    ChildTemporaryFolder(const ChildTemporaryFolder&) = delete;
    ChildTemporaryFolder& operator=(const ChildTemporaryFolder&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> previous_;
};

// A relative path in the log means the folder that the program was started in, for
// every line: also once that folder is gone and the program works elsewhere. Files of
// the same name in its temporary folder and in the system folder stay.
TEST_F(TidewipeStartFolder, ARelativePathMeansTheStartFolderAlsoAfterItIsGone)
{
    const std::string temp = folder_ / "Temp";
    const std::string start = folder_ / "cwd1";
    CreateDirectoryA(temp.c_str(), nullptr);
    CreateDirectoryA(start.c_str(), nullptr);
    const ChildTemporaryFolder childTemp(temp);
    const std::string victim = "victim-" + std::to_string(GetCurrentProcessId()) + ".txt";
    const std::string victims[] = {temp + "\\" + victim, win::SystemDirectory() + "\\" + victim};
    for (const std::string& path : victims) WriteFile(path, "keep me");
    const std::string drive = folder_.Path().substr(0, 2);
    const std::string log = WriteLog({
        "CreateFile::" + victim,
        "CreateFile::.\\" + victim,
        "CreateFile::Sub\\..\\" + victim,
        "CreateFile::" + drive + victim,
        "CreateDir::" + start,
    });
    {
        Program program(L" \"" + Wide(log) + L"\" /S", start);
        ASSERT_TRUE(program.WaitForExit(20000));
        EXPECT_EQ(program.ExitCode(), 0u);
    }
    EXPECT_FALSE(Exists(start));
    for (const std::string& path : victims) {
        EXPECT_EQ(ReadBytes(path), "keep me") << path;
        DeleteFileA(path.c_str());
    }
}

// A name that leads back to where the program works is tried once: the walk always
// ends. Started in a folder inside its temporary folder, and in its temporary folder
// itself, with the names of both, of the folder around them and "." and "..".
TEST_F(TidewipeStartFolder, EveryNameOfTheCurrentDirectoryIsTriedOnce)
{
    const std::string outer = folder_ / "Outer";
    const std::string temp = outer + "\\Temp";
    const std::string inside = temp + "\\cwd1";
    const struct {
        const char* what;
        std::string start;
    } cases[] = {{"started inside the temporary folder", inside}, {"started in the temporary folder", temp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& folder : {outer, temp, inside}) CreateDirectoryA(folder.c_str(), nullptr);
        const ChildTemporaryFolder childTemp(temp);
        const std::string log = WriteLog({
            "CreateDir::" + outer,
            "CreateDir::" + temp,
            "CreateDir::..",
            "CreateDir::.",
            "CreateDir::" + c.start,
            "CreateDir::" + inside,
        });
        Program program(L" \"" + Wide(log) + L"\" /S", c.start);
        ASSERT_TRUE(program.WaitForExit(20000)) << "the walk does not end";
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_FALSE(Exists(outer));
    }
    // Started in the system folder, where it goes itself when it leaves a folder: that
    // folder is never empty, and stays.
    const std::string log = WriteLog({"CreateDir::."}, "system.log");
    Program program(L" \"" + Wide(log) + L"\" /S", win::SystemDirectory());
    ASSERT_TRUE(program.WaitForExit(20000)) << "the walk does not end";
    EXPECT_EQ(program.ExitCode(), 1u);
    EXPECT_TRUE(Exists(win::SystemDirectory()));
}

}  // namespace
}  // namespace tidewipe_test
