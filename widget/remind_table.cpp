#include "remind_table.h"

#include "rtl/exceptions.h"
#include "table_files.h"
#include "win/text_file.h"

namespace widget {

namespace {

constexpr wchar_t kOn[] = L"1";
constexpr wchar_t kOff[] = L"0";

}  // namespace

bool ReadRemindSetting(win::FileApi& api)
{
    try {
        auto file = win::TextFile::OpenRead(kRemindFile, api);
        const std::wstring line = file.ReadLine();
        file.Close();
        return line != kOff;
    } catch (const rtl::EInOutError&) {
        // The setting is a convenience: without a readable file the reminder is on.
        return true;
    }
}

void WriteRemindSetting(bool on, win::FileApi& api)
{
    ReplaceTable(kRemindFile, kRemindTempFile, {on ? kOn : kOff}, api);
}

}  // namespace widget
