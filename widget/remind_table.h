// remind.tbl, beside the other tables in the working directory: whether the widget
// reminds of the day's times, one line "1" or "0" in the ANSI code page.
#pragma once

#include "win/file_api.h"

namespace widget {

inline constexpr wchar_t kRemindFile[] = L"remind.tbl";
inline constexpr wchar_t kRemindTempFile[] = L"remind.tbl.new";

// On unless the first line is "0": a missing or unreadable file means on.
bool ReadRemindSetting(win::FileApi& api = win::SystemFileApi());

// Replaces remind.tbl in one step, as diff.tbl is replaced; a failure raises
// rtl::EInOutError and leaves the previous file as it was.
void WriteRemindSetting(bool on, win::FileApi& api = win::SystemFileApi());

}  // namespace widget
