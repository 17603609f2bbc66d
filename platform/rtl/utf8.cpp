#include "utf8.h"

#include <algorithm>

namespace rtl {

namespace {

bool IsContinuation(unsigned char byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) noexcept
{
    const size_t n = bytes.size();
    size_t at = 0;
    while (at < n) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        // The length of the sequence, and the range its second byte must lie in: that
        // range rules out overlong forms (E0, F0), surrogate halves (ED) and code
        // points above U+10FFFF (F4).
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (n - at < length) return false;
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        if (second < low || second > high) return false;
        for (size_t i = 2; i < length; ++i)
            if (!IsContinuation(static_cast<unsigned char>(bytes[at + i]))) return false;
        at += length;
    }
    return true;
}

size_t ByteOrderMarkSkipper::Read(char* buffer, size_t size)
{
    if (!looked_) {
        // The mark may come in more than one read.
        char piece[3];
        while (head_.size() < kUtf8ByteOrderMark.size()) {
            const size_t got = source_.Read(piece, kUtf8ByteOrderMark.size() - head_.size());
            if (got == 0) break;
            head_.append(piece, got);
        }
        looked_ = true;
        marked_ = head_ == kUtf8ByteOrderMark;
        if (marked_) head_.clear();
    }
    if (head_.empty()) return source_.Read(buffer, size);
    const size_t handed = std::min(size, head_.size());
    std::copy_n(head_.data(), handed, buffer);
    head_.erase(0, handed);
    return handed;
}

}  // namespace rtl
