#include "pe_image.h"

#include <fstream>
#include <stdexcept>

namespace pe {

namespace {

constexpr size_t kPeOffsetField = 0x3c;
constexpr uint16_t kMagicPe32 = 0x10b;
constexpr uint16_t kMagicPe32Plus = 0x20b;
constexpr uint32_t kImportDirectory = 1;
constexpr uint32_t kResourceDirectory = 2;
constexpr size_t kSectionHeaderSize = 40;
constexpr size_t kImportDescriptorSize = 20;
constexpr size_t kResourceEntrySize = 8;
constexpr uint32_t kHighBit = 0x80000000u;

[[noreturn]] void Malformed(const std::string& what)
{
    throw std::runtime_error("not a well-formed program: " + what);
}

}  // namespace

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error) throw std::runtime_error("cannot read " + path.string());
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

Image Image::Load(const std::filesystem::path& path)
{
    return Image(ReadFile(path));
}

Image::Image(std::vector<uint8_t> bytes) : bytes_(std::move(bytes))
{
    if (bytes_.size() < 2 || bytes_[0] != 'M' || bytes_[1] != 'Z') Malformed("no MZ header");
    const size_t pe = Read<uint32_t>(kPeOffsetField);
    if (Read<uint32_t>(pe) != 0x00004550u) Malformed("no PE signature");
    machine_ = Read<uint16_t>(pe + 4);
    const uint16_t sectionCount = Read<uint16_t>(pe + 6);
    const uint16_t optionalSize = Read<uint16_t>(pe + 20);
    const size_t optional = pe + 24;

    const uint16_t magic = Read<uint16_t>(optional);
    if (magic != kMagicPe32 && magic != kMagicPe32Plus) Malformed("unknown optional header");
    wide_ = magic == kMagicPe32Plus;
    const size_t directoryCountField = optional + (wide_ ? 108 : 92);
    const uint32_t directoryCount = Read<uint32_t>(directoryCountField);
    auto directory = [&](uint32_t index) {
        if (index >= directoryCount) return Directory{};
        const size_t at = directoryCountField + 4 + 8 * size_t{index};
        return Directory{Read<uint32_t>(at), Read<uint32_t>(at + 4)};
    };
    imports_ = directory(kImportDirectory);
    resources_ = directory(kResourceDirectory);

    for (size_t i = 0; i < sectionCount; ++i) {
        const size_t at = optional + optionalSize + i * kSectionHeaderSize;
        sections_.push_back({Read<uint32_t>(at + 12), Read<uint32_t>(at + 16), Read<uint32_t>(at + 20)});
    }
}

template <class T>
T Image::Read(size_t offset) const
{
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) Malformed("read past the end");
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | static_cast<T>(T{bytes_[offset + i]} << (8 * i)));
    return value;
}

std::string Image::CString(size_t offset) const
{
    std::string text;
    for (;; ++offset) {
        const auto c = static_cast<char>(Read<uint8_t>(offset));
        if (c == '\0') return text;
        text += c;
    }
}

size_t Image::OffsetOf(uint32_t rva) const
{
    for (const Section& section : sections_) {
        if (rva < section.virtualAddress) continue;
        const uint32_t into = rva - section.virtualAddress;
        if (into < section.rawSize) {
            const size_t offset = size_t{section.rawOffset} + into;
            if (offset >= bytes_.size()) Malformed("section data past the end");
            return offset;
        }
    }
    Malformed("address outside every section");
}

std::vector<Import> Image::Imports() const
{
    std::vector<Import> imports;
    if (imports_.rva == 0) return imports;
    const size_t thunkSize = wide_ ? 8 : 4;
    for (size_t descriptor = OffsetOf(imports_.rva);; descriptor += kImportDescriptorSize) {
        const uint32_t lookup = Read<uint32_t>(descriptor);
        const uint32_t name = Read<uint32_t>(descriptor + 12);
        const uint32_t address = Read<uint32_t>(descriptor + 16);
        if (name == 0 && address == 0) break;
        const std::string library = CString(OffsetOf(name));
        for (size_t thunk = OffsetOf(lookup ? lookup : address);; thunk += thunkSize) {
            const uint64_t entry = wide_ ? Read<uint64_t>(thunk) : Read<uint32_t>(thunk);
            if (entry == 0) break;
            const uint64_t byOrdinal = wide_ ? uint64_t{1} << 63 : uint64_t{kHighBit};
            if (entry & byOrdinal)
                imports.push_back({library, "#" + std::to_string(entry & 0xffffu)});
            else
                imports.push_back({library, CString(OffsetOf(static_cast<uint32_t>(entry)) + 2)});  // after the hint
        }
    }
    return imports;
}

std::optional<std::pair<uint32_t, bool>> Image::ResourceEntry(size_t directory, std::optional<uint16_t> id) const
{
    const size_t named = Read<uint16_t>(directory + 12);
    const size_t numbered = Read<uint16_t>(directory + 14);
    for (size_t i = 0; i < named + numbered; ++i) {
        const size_t entry = directory + 16 + i * kResourceEntrySize;
        const uint32_t nameField = Read<uint32_t>(entry);
        const uint32_t target = Read<uint32_t>(entry + 4);
        const bool numberedEntry = (nameField & kHighBit) == 0;
        if (!id || (numberedEntry && nameField == *id)) return std::pair{target & ~kHighBit, (target & kHighBit) != 0};
    }
    return std::nullopt;
}

std::optional<std::string> Image::Resource(uint16_t type, uint16_t id) const
{
    if (resources_.rva == 0) return std::nullopt;
    const size_t root = OffsetOf(resources_.rva);
    const auto byType = ResourceEntry(root, type);
    if (!byType || !byType->second) return std::nullopt;
    const auto byId = ResourceEntry(root + byType->first, id);
    if (!byId || !byId->second) return std::nullopt;
    const auto byLanguage = ResourceEntry(root + byId->first, std::nullopt);
    if (!byLanguage || byLanguage->second) return std::nullopt;
    const size_t data = root + byLanguage->first;
    const uint32_t size = Read<uint32_t>(data + 4);
    const size_t offset = OffsetOf(Read<uint32_t>(data));
    if (bytes_.size() - offset < size) Malformed("resource past the end");
    return std::string(bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes_.begin() + static_cast<std::ptrdiff_t>(offset + size));
}

}  // namespace pe
