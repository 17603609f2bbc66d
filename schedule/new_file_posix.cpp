#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "new_file.h"

namespace schedule {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as any other file the user makes

std::string LastReason()
{
    return std::generic_category().message(errno);
}

bool WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

NewFileResult WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason)
{
    // O_EXCL fails on any name that exists, a dangling link included; O_NOFOLLOW says the
    // same for a link, should O_EXCL ever be weakened (some network file systems).
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (file < 0) {
        if (errno == EEXIST || errno == ELOOP) return NewFileResult::NameTaken;
        reason = LastReason();
        return NewFileResult::Failed;
    }
    const bool written = WriteAll(file, bytes) && ::fsync(file) == 0;
    if (!written) reason = LastReason();
    const bool closed = ::close(file) == 0;
    if (written && !closed) reason = LastReason();
    if (written && closed) return NewFileResult::Written;
    ::unlink(path.c_str());
    return NewFileResult::Failed;
}

KeepResult KeepOldFile(const std::filesystem::path& existing, const std::filesystem::path& copy, std::string& reason)
{
    struct stat status {};
    if (::lstat(existing.c_str(), &status) != 0) {
        if (errno == ENOENT) return KeepResult::Missing;
        reason = LastReason();
        return KeepResult::Failed;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = "it is a folder";
        return KeepResult::Failed;
    }
    // No AT_SYMLINK_FOLLOW: a link at `existing` is kept as the link it is.
    if (::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, copy.c_str(), 0) == 0) return KeepResult::Kept;
    if (errno == EEXIST) return KeepResult::NameTaken;
    reason = "cannot keep its old content: " + LastReason();
    return KeepResult::Failed;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason)
{
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    reason = LastReason();
    return false;
}

}  // namespace schedule
