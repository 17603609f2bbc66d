// A Windows program file read as the system's loader reads it, on any host: the
// functions it imports and its resources. Every offset is checked; a file that is not a
// well-formed program is an error, never an empty answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pe {

inline constexpr uint16_t kMachineI386 = 0x014c;
inline constexpr uint16_t kMachineAmd64 = 0x8664;
inline constexpr uint16_t kResourceManifest = 24;  // RT_MANIFEST

struct Import {
    std::string library;   // as the file names it, e.g. "USER32.dll"
    std::string function;  // "#N" for an import by ordinal
};

// The whole file; throws std::runtime_error when it cannot be read.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path);

class Image {
public:
    // Throws std::runtime_error when the file cannot be read or is not a program.
    static Image Load(const std::filesystem::path& path);
    explicit Image(std::vector<uint8_t> bytes);

    uint16_t Machine() const noexcept { return machine_; }
    std::vector<Import> Imports() const;
    // The data of the resource of this type and id, in its first language; none when absent.
    std::optional<std::string> Resource(uint16_t type, uint16_t id) const;

private:
    struct Section {
        uint32_t virtualAddress;
        uint32_t rawSize;
        uint32_t rawOffset;
    };
    struct Directory {
        uint32_t rva;
        uint32_t size;
    };

    template <class T>
    T Read(size_t offset) const;
    std::string CString(size_t offset) const;
    size_t OffsetOf(uint32_t rva) const;
    // The entry of a resource directory with this id: the offset of what it points to,
    // relative to the resource section, and whether that is a directory in turn.
    std::optional<std::pair<uint32_t, bool>> ResourceEntry(size_t directory, std::optional<uint16_t> id) const;

    std::vector<uint8_t> bytes_;
    uint16_t machine_ = 0;
    bool wide_ = false;  // PE32+: 64-bit addresses in the import tables
    Directory imports_{};
    Directory resources_{};
    std::vector<Section> sections_;
};

}  // namespace pe
