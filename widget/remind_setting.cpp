#include "remind_setting.h"

#include <algorithm>
#include <cstring>

#include "rtl/text_reader.h"

namespace widget {

namespace {

constexpr std::string_view kOn = "1";
constexpr std::string_view kOff = "0";

class BytesSource final : public rtl::ByteSource {
public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* buffer, size_t size) override
    {
        const size_t n = std::min(size, bytes_.size());
        std::memcpy(buffer, bytes_.data(), n);
        bytes_.remove_prefix(n);
        return n;
    }

private:
    std::string_view bytes_;
};

}  // namespace

bool RemindSettingOf(std::string_view table)
{
    BytesSource source(table);
    rtl::TextReader reader(source);
    return reader.ReadLine() != kOff;
}

std::string_view RemindLine(bool on) noexcept
{
    return on ? kOn : kOff;
}

}  // namespace widget
