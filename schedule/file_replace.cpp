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

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes, const TemporaryNames& names)
{
    const std::string name = path.string();
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        std::filesystem::path temporary = path;
        temporary += "." + names() + ".tmp";
        std::string reason;
        const NewFileResult result = WriteNewFile(temporary, bytes, reason);
        if (result == NewFileResult::NameTaken) continue;
        if (result == NewFileResult::Failed)
            throw FileError("cannot write " + name + ": cannot create " + temporary.string() + ": " + reason);
        if (!MoveOver(temporary, path, reason)) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw FileError("cannot replace " + name + ": " + reason);
        }
        return;
    }
    throw FileError("cannot write " + name + ": every temporary name tried beside it was taken");
}

}  // namespace schedule
