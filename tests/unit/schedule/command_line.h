// The fixture of the command-line tests: dayglass-schedule run in-process into a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "generator.h"

namespace schedule {

namespace fs = std::filesystem;

constexpr std::int64_t k2027January1 = 1798761600;  // 2027-01-01 00:00 UTC

// A fresh directory per test, removed afterwards.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (std::string("dayglass-schedule-") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    int Run(std::vector<std::string> arguments, bool intoDir = true)
    {
        if (intoDir) {
            arguments.emplace_back("--out-dir");
            arguments.push_back(dir_.string());
        }
        out_.str("");
        err_.str("");
        return RunSchedule(arguments, k2027January1, out_, err_);
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

}  // namespace schedule
