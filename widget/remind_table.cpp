#include "remind_table.h"

#include <string>

#include "remind_setting.h"
#include "rtl/exceptions.h"
#include "table_files.h"
#include "win/ansi.h"
#include "win/text_file.h"

namespace widget {

bool ReadRemindSetting(win::FileApi& api)
{
    try {
        auto file = win::TextFile::OpenRead(kRemindFile, api);
        const std::string firstLine = file.ReadLineBytes();
        file.Close();
        return RemindSettingOf(firstLine);
    } catch (const rtl::EInOutError&) {
        // The setting is a convenience: without a readable file the reminder is on.
        return true;
    }
}

void WriteRemindSetting(bool on, win::FileApi& api)
{
    ReplaceTable(kRemindFile, kRemindTempFile, {win::AnsiToWide(RemindLine(on))}, api);
}

}  // namespace widget
