// The two system calls of a replace in one step, one implementation per system
// (new_file_posix.cpp, new_file_win32.cpp).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace schedule {

enum class NewFileResult { Written, NameTaken, Failed };

// Creates `path` as a new file and writes the bytes into it, flushed to the disk. Opens
// nothing that is already there: a file, folder or link at the name (even a link to
// nowhere) gives NameTaken and is left alone. On Failed, `reason` says why and the new
// file is removed again.
NewFileResult WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason);

enum class KeepResult { Kept, Missing, NameTaken, Failed };

// Keeps the file at `existing` (a link there: the link itself) under the new name `copy` as
// well, as a hard link; on Windows, where the volume has no hard links (FAT), by moving it
// there. Missing when nothing is at `existing`; NameTaken when anything is at `copy`, which is
// left alone; Failed, with `reason`, for a folder at `existing` or when the system refuses.
KeepResult KeepOldFile(const std::filesystem::path& existing, const std::filesystem::path& copy, std::string& reason);

// Puts `from` in the place of `to` in one step; whatever was at `to`, a link too, is
// replaced, never written through. On failure `reason` says why.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason);

}  // namespace schedule
