// Whole-number conversion of texts read from tables and logs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// Leading spaces (not tabs), an optional sign, then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X" (up to eight significant digits, taken as
// a 32-bit two's-complement pattern). Nothing may follow the digits.
std::optional<int32_t> TryParseInt(std::wstring_view text) noexcept;

// As TryParseInt; raises EConvertError "''text'' is not a valid integer value".
int32_t ParseInt(std::wstring_view text);

std::wstring IntToStr(int64_t value);

}  // namespace rtl
