// Replacing a file in one step.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace schedule {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes to a temporary file beside `path`, then renames it over `path`.
// The widget's own table rewrite (widget/table_files.cpp) does the same through Win32
// with its own error codes; this one stays portable, so the two are kept apart.
// On failure throws FileError naming the file and the reason; `path` keeps its
// old content and the temporary file is removed.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace schedule
