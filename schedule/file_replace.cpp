#include "file_replace.h"

#include <cstdint>
#include <random>

#include "new_file.h"

namespace schedule {

std::string RandomTemporaryName()
{
    std::random_device source;  // the system's random numbers, not a seeded sequence
    const std::uint64_t value = (std::uint64_t{source()} << 32U) ^ source();
    constexpr char kDigits[] = "0123456789abcdef";
    constexpr std::size_t kHexDigits = 16;
    std::string name(kHexDigits, '0');
    for (std::size_t i = 0; i < kHexDigits; ++i) name[i] = kDigits[(value >> (4U * i)) & 0xFU];
    return name;
}

namespace {

// One try under one temporary name; false when that name is taken.
bool ReplaceThrough(const std::filesystem::path& temporary, const std::filesystem::path& path, std::string_view bytes)
{
    std::string reason;
    const NewFileResult result = WriteNewFile(temporary, bytes, reason);
    if (result == NewFileResult::NameTaken) return false;
    if (result == NewFileResult::Failed)
        throw FileError("cannot write " + path.string() + ": cannot create " + temporary.string() + ": " + reason);
    if (!MoveOver(temporary, path, reason)) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw FileError("cannot replace " + path.string() + ": " + reason);
    }
    return true;
}

}  // namespace

void ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes, const TemporaryNames& names)
{
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        std::filesystem::path temporary = path;
        temporary += '.';
        temporary += names();
        temporary += ".tmp";
        if (ReplaceThrough(temporary, path, bytes)) return;
    }
    throw FileError("cannot write " + path.string() + ": every temporary name tried beside it was taken");
}

}  // namespace schedule
