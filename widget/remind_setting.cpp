#include "remind_setting.h"

#include "rtl/text_reader.h"

namespace widget {

namespace {

constexpr std::string_view kOn = "1";
constexpr std::string_view kOff = "0";

}  // namespace

bool RemindSettingOf(std::string_view table)
{
    rtl::MemorySource source(table);
    rtl::TextReader reader(source);
    return reader.ReadLine() != kOff;
}

std::string_view RemindLine(bool on) noexcept
{
    return on ? kOn : kOff;
}

}  // namespace widget
