#include "file_replace.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "new_file.h"
#include "utf8_path.h"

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

std::filesystem::path NameBeside(const std::filesystem::path& path, const TemporaryNames& names,
                                 std::string_view extension)
{
    std::filesystem::path name = path;
    name += '.';
    name += names();
    name += extension;
    return name;
}

// The new content in a new file of its own beside `path`.
std::filesystem::path WriteBeside(const std::filesystem::path& path, std::string_view bytes,
                                  const TemporaryNames& names)
{
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        std::filesystem::path temporary = NameBeside(path, names, ".tmp");
        std::string reason;
        const NewFileResult result = WriteNewFile(temporary, bytes, reason);
        if (result == NewFileResult::Written) return temporary;
        if (result == NewFileResult::Failed)
            throw FileError("cannot write " + Utf8Of(path) + ": cannot create " + Utf8Of(temporary) + ": " + reason);
    }
    throw FileError("cannot write " + Utf8Of(path) + ": every temporary name tried beside it was taken");
}

// The old content of `path` kept under a new name beside it; nullopt when there is none.
std::optional<std::filesystem::path> KeepBeside(const std::filesystem::path& path, const TemporaryNames& names)
{
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        const std::filesystem::path copy = NameBeside(path, names, ".old");
        std::string reason;
        switch (KeepOldFile(path, copy, reason)) {
        case KeepResult::Kept:
            return copy;
        case KeepResult::Missing:
            return std::nullopt;
        case KeepResult::NameTaken:
            continue;
        case KeepResult::Failed:
            throw FileError("cannot replace " + Utf8Of(path) + ": " + reason);
        }
    }
    throw FileError("cannot replace " + Utf8Of(path) +
                    ": every name tried beside it to keep its old content was taken");
}

void RemoveQuietly(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

struct Step {
    std::filesystem::path path;
    std::optional<std::filesystem::path> temporary;  // until it is moved over the table
    std::optional<std::filesystem::path> kept;       // the old content, where there was one
    bool replaced = false;
};

// Puts back what the steps changed; says what could not be put back.
std::string Undo(std::vector<Step>& steps)
{
    std::string trouble;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->temporary) RemoveQuietly(*step->temporary);
        std::string reason;
        if (step->kept) {
            if (!MoveOver(*step->kept, step->path, reason))
                trouble += "; could not put back " + Utf8Of(step->path) + " (" + reason + "; its old content is in " +
                           Utf8Of(*step->kept) + ")";
        } else if (step->replaced) {
            std::error_code error;
            std::filesystem::remove(step->path, error);
            if (error) trouble += "; could not remove the new " + Utf8Of(step->path) + " (" + error.message() + ")";
        }
    }
    return trouble;
}

}  // namespace

void ReplaceFileContent(const std::filesystem::path& path, std::string_view bytes, const TemporaryNames& names)
{
    const FileContent file{path, std::string(bytes)};
    ReplaceFilesTogether(std::span(&file, 1), names);
}

void ReplaceFilesTogether(std::span<const FileContent> files, const TemporaryNames& names)
{
    std::vector<Step> steps;
    steps.reserve(files.size());
    try {
        for (const FileContent& file : files) {
            steps.push_back({file.path, std::nullopt, std::nullopt, false});
            steps.back().temporary = WriteBeside(file.path, file.bytes, names);
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Step& step = steps[i];
            // The last table needs no copy: nothing after it can fail.
            if (i + 1 < steps.size()) step.kept = KeepBeside(step.path, names);
            std::string reason;
            if (!MoveOver(*step.temporary, step.path, reason))
                throw FileError("cannot replace " + Utf8Of(step.path) + ": " + reason);
            step.temporary.reset();
            step.replaced = true;
        }
    } catch (const FileError& error) {
        const std::string trouble = Undo(steps);
        throw FileError(error.what() + (files.size() > 1 ? "; the other tables are left as they were" : std::string()) +
                        trouble);
    }
    for (const Step& step : steps)
        if (step.kept) RemoveQuietly(*step.kept);
}

}  // namespace schedule
