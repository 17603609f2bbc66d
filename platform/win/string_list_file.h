// Loading a string list from a file: the bytes taken as ANSI text, one byte per
// character, or as UTF-8 when the file begins with the UTF-8 byte order mark, cut into lines by rtl::AddLines (CR LF,
// lone CR, lone LF; a NUL ends the text), read in pieces so that only the lines are held, never the whole file beside
// them.
#pragma once

#include <string>

#include "rtl/string_list.h"
#include "rtl/utf8.h"

namespace win {

// Replaces the list's lines by those of the file, which is opened for reading while
// others are denied writing to it, and tells how they read. A UTF-8 byte order mark at
// the file's start is taken off: it belongs to no line. Raises rtl::EInOutError when the
// file cannot be opened or read.
rtl::TextEncoding LoadFromFile(rtl::TStringList& list, const std::wstring& fileName);

}  // namespace win
