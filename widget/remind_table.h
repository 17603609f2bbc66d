// remind.tbl, beside the other tables in the working directory: whether the widget
// reminds of the day's times, one line "1" or "0", in the ANSI code page or, after the
// UTF-8 byte order mark, in UTF-8, as the other tables.
#pragma once

#include <optional>

#include "rtl/utf8.h"
#include "win/file_api.h"

namespace widget {

inline constexpr wchar_t kRemindFile[] = L"remind.tbl";
inline constexpr wchar_t kRemindTempFile[] = L"remind.tbl.new";

struct RemindTable {
    bool on = true;
    std::optional<rtl::TextEncoding> encoding;  // how the file read; none when it could not be read
};

// On unless the first line is "0": a missing or unreadable file means on.
RemindTable ReadRemindSetting(win::FileApi& api = win::SystemFileApi());

// Replaces remind.tbl in one step, as diff.tbl is replaced, in the encoding asked for;
// returns the encoding written. A failure raises rtl::EInOutError and leaves the
// previous file as it was.
rtl::TextEncoding WriteRemindSetting(bool on, rtl::TextEncoding encoding, win::FileApi& api = win::SystemFileApi());

}  // namespace widget
