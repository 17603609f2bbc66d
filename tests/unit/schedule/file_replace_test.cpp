// Replacing a table file: nothing planted beside it is ever opened or written through.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "file_replace.h"
#include "generator.h"

namespace schedule {
namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (std::string("dayglass-replace-") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "elsewhere");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A link at `at` to `target`; false where this system will not make one.
    static bool Plant(const fs::path& target, const fs::path& at)
    {
        std::error_code error;
        fs::create_symlink(target, at, error);
        return !error;
    }

    // Hands out the given names in turn, the last one again and again.
    static TemporaryNames Names(std::vector<std::string> names)
    {
        return [names, next = std::size_t{0}]() mutable { return names[std::min(next++, names.size() - 1)]; };
    }

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(FileReplace, ALinkAtTheOldFixedNameIsNeverWrittenThrough)
{
    const fs::path victim = dir_ / "elsewhere" / "victim";
    Write(victim, "precious");
    if (!Plant(victim, dir_ / "new2010.tbl.tmp")) GTEST_SKIP() << "no symbolic links here";
    std::ostringstream out, err;
    const std::vector<std::string> arguments = {"--from", "2027-02-08", "--days", "1", "--out-dir", dir_.string()};
    ASSERT_EQ(RunSchedule(arguments, 0, out, err), kExitDone) << err.str();
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(dir_ / "new2010.tbl"));
    EXPECT_EQ(Read(dir_ / "new2010.tbl").substr(0, 10), "08.02.2027");
}

TEST_F(FileReplace, ANameTakenByAnythingIsPassedOverAndLeftAlone)
{
    const fs::path table = dir_ / "new2010.tbl";
    const fs::path victim = dir_ / "elsewhere" / "victim";
    const fs::path nowhere = dir_ / "elsewhere" / "nowhere";
    Write(victim, "precious");
    Write(table, "old");
    Write(dir_ / "new2010.tbl.file.tmp", "someone's");
    fs::create_directory(dir_ / "new2010.tbl.folder.tmp");
    std::vector<std::string> names = {"file", "folder"};
    // A link to a file, and a link to nowhere, which a plain create would make as a file.
    if (Plant(victim, dir_ / "new2010.tbl.link.tmp") && Plant(nowhere, dir_ / "new2010.tbl.dangling.tmp")) {
        names.emplace_back("link");
        names.emplace_back("dangling");
    }
    names.emplace_back("free");
    ReplaceFileContent(table, "new", Names(names));
    EXPECT_EQ(Read(table), "new");
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_EQ(Read(dir_ / "new2010.tbl.file.tmp"), "someone's");
    EXPECT_FALSE(fs::exists(dir_ / "new2010.tbl.free.tmp"));
}

TEST_F(FileReplace, WhenEveryNameIsTakenTheOldFileStaysAndTheMessageSaysSo)
{
    const fs::path table = dir_ / "new2010.tbl";
    Write(table, "old");
    fs::create_directory(dir_ / "new2010.tbl.taken.tmp");
    int tries = 0;
    try {
        ReplaceFileContent(table, "new", [&] {
            ++tries;
            return std::string("taken");
        });
        FAIL() << "replaced";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot write " + table.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(tries, kTemporaryNameTries);
    EXPECT_EQ(Read(table), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"elsewhere", "new2010.tbl", "new2010.tbl.taken.tmp"}));
}

TEST_F(FileReplace, ALinkAtTheTableItselfIsReplacedNotFollowed)
{
    const fs::path victim = dir_ / "elsewhere" / "victim";
    Write(victim, "precious");
    if (!Plant(victim, dir_ / "new2010.tbl")) GTEST_SKIP() << "no symbolic links here";
    ReplaceFileContent(dir_ / "new2010.tbl", "new");
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(dir_ / "new2010.tbl"));
    EXPECT_EQ(Read(dir_ / "new2010.tbl"), "new");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"elsewhere", "new2010.tbl"}));
}

TEST_F(FileReplace, TemporaryNamesAreRandom)
{
    const std::string first = RandomTemporaryName();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_NE(first, RandomTemporaryName());
}

}  // namespace
}  // namespace schedule
