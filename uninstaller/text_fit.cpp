#include "text_fit.h"

namespace tidewipe {

namespace {

constexpr std::wstring_view kEllipsis = L"...";

std::wstring Shortened(std::wstring_view text, size_t kept)
{
    const size_t head = kept / 2;
    const size_t tail = kept - head;
    std::wstring shortened(text.substr(0, head));
    shortened += kEllipsis;
    shortened += text.substr(text.size() - tail);
    return shortened;
}

// The largest count in [low, high] for which the test holds, given that it holds for
// low and that it holds for no count above one for which it fails.
template <class Test>
size_t LargestPassing(size_t low, size_t high, const Test& test)
{
    while (low < high) {
        const size_t middle = low + (high - low + 1) / 2;
        if (test(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

}  // namespace

std::wstring ShortenInTheMiddle(std::wstring_view text, const FitsWidth& fits)
{
    if (fits(text)) return std::wstring(text);
    const size_t kept =
        LargestPassing(0, text.size() - 1, [&](size_t count) { return count == 0 || fits(Shortened(text, count)); });
    return Shortened(text, kept);
}

std::wstring BreakIntoLines(std::wstring_view text, const FitsWidth& fits)
{
    std::wstring lines;
    while (!text.empty()) {
        size_t length =
            LargestPassing(1, text.size(), [&](size_t count) { return count == 1 || fits(text.substr(0, count)); });
        if (length < text.size()) {
            const size_t breakAt = text.substr(0, length).find_last_of(L"\\ ");
            if (breakAt != std::wstring_view::npos && breakAt > 0) length = breakAt + 1;
        }
        if (!lines.empty()) lines += L"\r\n";
        lines += text.substr(0, length);
        text.remove_prefix(length);
    }
    return lines;
}

}  // namespace tidewipe
