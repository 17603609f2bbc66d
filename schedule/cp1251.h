// Text at the table files' boundary: UTF-8 in the program, code page 1251 in the files.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace schedule {

class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Code points of well-formed UTF-8 (no surrogates, no overlong forms); nullopt otherwise.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// Throws EncodingError naming the text and its first character that code page
// 1251 cannot represent (or saying that the text is not UTF-8).
std::string Utf8ToCp1251(std::string_view utf8);

// The text of code page 1251 bytes in UTF-8; the one unassigned byte (0x98) becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);

}  // namespace schedule
