// Shared by the fuzz targets: turning bytes into the texts the parsers take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Each byte becomes one character (code points 0-255), as one byte of an ANSI table
// line becomes one character after decoding in a single-byte code page.
inline std::wstring Widen(const uint8_t* data, size_t size)
{
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i) text.push_back(static_cast<wchar_t>(data[i]));
    return text;
}

// A property that every input must keep; breaking it is a finding like a crash.
inline void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
