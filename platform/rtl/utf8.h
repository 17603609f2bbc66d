// UTF-8 text kept as bytes: the mark that opens a UTF-8 file, and the check that
// bytes are well-formed UTF-8. Portable: the bytes are only looked at, never converted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text_reader.h"

namespace rtl {

// How the bytes of a text read: in the system's ANSI code page, or as UTF-8.
enum class TextEncoding { Ansi, Utf8 };

// The byte order mark with which a UTF-8 file may begin (U+FEFF in UTF-8).
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// True when the bytes are well-formed UTF-8: no stray or missing continuation bytes,
// no overlong form, no surrogate half, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes) noexcept;

// The bytes of another source without a UTF-8 byte order mark at their start: a source
// that begins with the mark is handed on from the byte after it, any other one whole.
class ByteOrderMarkSkipper final : public ByteSource {
public:
    explicit ByteOrderMarkSkipper(ByteSource& source) : source_(source) {}

    size_t Read(char* buffer, size_t size) override;

    // Utf8 when the source began with the mark; known once the first Read has returned.
    TextEncoding Encoding() const noexcept { return marked_ ? TextEncoding::Utf8 : TextEncoding::Ansi; }
    // Whether the first Read has looked for the mark.
    bool Looked() const noexcept { return looked_; }

private:
    ByteSource& source_;
    std::string head_;  // bytes read to look for the mark and not yet handed on
    bool looked_ = false;
    bool marked_ = false;
};

}  // namespace rtl
