// The whole-number conversion of offsets and time parts.
#include <cstdint>
#include <optional>

#include "fuzz_support.h"
#include "rtl/convert.h"
#include "rtl/exceptions.h"

namespace {

// A second, independent reading of the decimal form: spaces, sign, digits, nothing else.
std::optional<int64_t> ReferenceDecimal(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == L' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
        value = value * 10 + (text[i] - L'0');
        if (value > 3000000000LL) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return value;
}

bool HasHexMarker(const std::wstring& text)
{
    return text.find_first_of(L"$xX") != std::wstring::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = fuzz::Widen(data, size);
    const auto value = rtl::TryParseInt(text);

    bool raised = false;
    try {
        fuzz::Require(rtl::ParseInt(text) == value, "ParseInt agrees with TryParseInt");
    } catch (const rtl::EConvertError& e) {
        raised = true;
        fuzz::Require(e.Message() == L"''" + text + L"'' is not a valid integer value", "conversion message");
    }
    fuzz::Require(raised == !value.has_value(), "ParseInt raises exactly when TryParseInt fails");

    if (!HasHexMarker(text)) {
        const auto reference = ReferenceDecimal(text);
        fuzz::Require(reference.has_value() == value.has_value(), "decimal acceptance matches the reference");
        if (value) fuzz::Require(*reference == *value, "decimal value matches the reference");
    }
    if (value) fuzz::Require(rtl::ParseInt(rtl::IntToStr(*value)) == *value, "a value survives a round trip");
    return 0;
}
