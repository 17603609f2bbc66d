#include "text_conversion.h"

#include <windows.h>

namespace win {

namespace {

std::wstring BytesToWide(UINT codePage, std::string_view bytes)
{
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

std::string WideToBytes(UINT codePage, std::wstring_view text)
{
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::wstring AnsiToWide(std::string_view bytes)
{
    return BytesToWide(CP_ACP, bytes);
}

std::string WideToAnsi(std::wstring_view text)
{
    return WideToBytes(CP_ACP, text);
}

std::optional<std::string> WideToAnsiLossless(std::wstring_view text)
{
    std::string bytes = WideToAnsi(text);
    if (AnsiToWide(bytes) != text) return std::nullopt;
    return bytes;
}

std::wstring Utf8ToWide(std::string_view bytes)
{
    return BytesToWide(CP_UTF8, bytes);
}

std::string WideToUtf8(std::wstring_view text)
{
    return WideToBytes(CP_UTF8, text);
}

std::wstring ToWide(std::string_view bytes, rtl::TextEncoding encoding)
{
    return encoding == rtl::TextEncoding::Utf8 ? Utf8ToWide(bytes) : AnsiToWide(bytes);
}

}  // namespace win
