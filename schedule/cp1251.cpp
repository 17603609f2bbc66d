#include "cp1251.h"

namespace schedule {

namespace {

// Code page 1251 bytes 0x80..0xBF; 0 marks the one unassigned byte (0x98).
// Bytes below 0x80 are ASCII; bytes 0xC0..0xFF are U+0410..U+044F in order.
constexpr char32_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

std::optional<char> Cp1251Byte(char32_t c)
{
    if (c < 0x80) return static_cast<char>(c);
    if (c >= 0x0410 && c <= 0x044F) return static_cast<char>(0xC0 + (c - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kUpperHalf[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view utf8)
{
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80)
            length = 1, c = lead;
        else if ((lead & 0xE0) == 0xC0)
            length = 2, c = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            length = 3, c = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            length = 4, c = lead & 0x07;
        else
            return std::nullopt;
        if (i + static_cast<size_t>(length) > utf8.size()) return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        text.push_back(c);
        i += static_cast<size_t>(length);
    }
    return text;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string utf8;
    for (const char32_t c : text) {
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

std::string Utf8ToCp1251(std::string_view utf8)
{
    const auto text = DecodeUtf8(utf8);
    if (!text) throw EncodingError("\"" + std::string(utf8) + "\" is not UTF-8 text");
    std::string bytes;
    bytes.reserve(text->size());
    for (const char32_t c : *text) {
        const auto byte = Cp1251Byte(c);
        if (!byte)
            throw EncodingError("\"" + std::string(utf8) + "\" cannot be written in code page 1251 (it has no \"" +
                                EncodeUtf8(std::u32string(1, c)) + "\")");
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string Cp1251ToUtf8(std::string_view bytes)
{
    std::u32string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80)
            text.push_back(value);
        else if (value >= 0xC0)
            text.push_back(0x0410 + (value - 0xC0));
        else
            text.push_back(kUpperHalf[value - 0x80] != 0 ? kUpperHalf[value - 0x80] : kReplacementCharacter);
    }
    return EncodeUtf8(text);
}

}  // namespace schedule
