#include "remind_table.h"

#include <string>

#include "remind_setting.h"
#include "rtl/exceptions.h"
#include "table_files.h"
#include "win/text_conversion.h"
#include "win/text_file.h"

namespace widget {

RemindTable ReadRemindSetting(win::FileApi& api)
{
    try {
        auto file = win::TextFile::OpenRead(kRemindFile, api);
        const std::string firstLine = file.ReadLineBytes();
        const rtl::TextEncoding encoding = file.Encoding();
        file.Close();
        return {RemindSettingOf(firstLine), encoding};
    } catch (const rtl::EInOutError&) {
        // The setting is a convenience: without a readable file the reminder is on.
        return {};
    }
}

rtl::TextEncoding WriteRemindSetting(bool on, rtl::TextEncoding encoding, win::FileApi& api)
{
    // The line is ASCII, the same in either encoding but for the mark.
    return ReplaceTable(kRemindFile, kRemindTempFile, {win::AnsiToWide(RemindLine(on))}, encoding, api);
}

}  // namespace widget
