// Replacing a file in one step.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace schedule {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The middle part of a temporary file's name. Random, so that no one can know a name in
// advance and leave a link there; tests hand in names of their own.
using TemporaryNames = std::function<std::string()>;
std::string RandomTemporaryName();

inline constexpr int kTemporaryNameTries = 8;

// Writes the bytes to a new file of its own beside `path` ("new2010.tbl.<random>.tmp"),
// created exclusively and never through a link, then moves it over `path` in one step
// (a link at `path` is replaced, never followed). A name already taken by anything is
// passed over for the next one. The widget's own table rewrite (widget/table_files.cpp)
// does the same through Win32 with its own error codes; this one serves both systems'
// builds of the command, so the two are kept apart.
// On failure throws FileError naming the file and the reason; `path` keeps its old content
// and the temporary file is removed.
void ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes,
                        const TemporaryNames& names = RandomTemporaryName);

}  // namespace schedule
