// Replacing files in one step, alone or together.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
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

struct FileContent {
    std::filesystem::path path;
    std::string bytes;
};

// All the files or none, in order: every new file is written beside its table first, as
// above; then each table but the last keeps its old content under a second new name
// ("new2010.tbl.<random>.old", a hard link, or on Windows where a volume has none the old
// file moved there) and is replaced in one step. When one cannot be replaced, the ones
// replaced before it get their old content back (a table that was not there goes again),
// and FileError names the file and the reason. On success the kept old files are removed.
void ReplaceFilesTogether(std::span<const FileContent> files, const TemporaryNames& names = RandomTemporaryName);

}  // namespace schedule
