#include "file_replace.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

namespace schedule {

namespace {

std::string ReasonFromErrno(const char* fallback)
{
    const int code = errno;
    return code != 0 ? std::generic_category().message(code) : fallback;
}

}  // namespace

void ReplaceFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const std::string name = path.string();

    errno = 0;
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out)
        throw FileError("cannot write " + name + ": cannot create " + temporary.string() + ": " +
                        ReasonFromErrno("cannot create the file"));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        const std::string reason = ReasonFromErrno("write failed");
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw FileError("cannot write " + name + ": " + reason);
    }

    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw FileError("cannot replace " + name + ": " + error.message());
    }
}

}  // namespace schedule
