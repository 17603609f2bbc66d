#include "convert.h"

#include "exceptions.h"

namespace rtl {

namespace {

int HexDigit(wchar_t c) noexcept
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

std::optional<int32_t> TryParseInt(std::wstring_view text) noexcept
{
    size_t i = 0;
    while (i < text.size() && text[i] == L' ') ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && (text[i] == L'$' || text[i] == L'x' || text[i] == L'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        hex = true;
        i += 2;
    }

    if (i == text.size()) return std::nullopt;  // no digits at all

    if (hex) {
        uint64_t value = 0;
        int significant = 0;
        for (; i < text.size(); ++i) {
            const int d = HexDigit(text[i]);
            if (d < 0) return std::nullopt;
            if (value != 0 || d != 0) ++significant;
            if (significant > 8) return std::nullopt;
            value = value * 16 + static_cast<uint64_t>(d);
        }
        auto pattern = static_cast<uint32_t>(value);
        if (negative) pattern = 0u - pattern;
        return static_cast<int32_t>(pattern);
    }

    int64_t value = 0;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + (c - L'0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t ParseInt(std::wstring_view text)
{
    if (auto value = TryParseInt(text)) return *value;
    throw EConvertError(L"''" + std::wstring(text) + L"'' is not a valid integer value");
}

std::wstring IntToStr(int64_t value)
{
    return std::to_wstring(value);
}

}  // namespace rtl
