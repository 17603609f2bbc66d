// Loading a string list from a file: the bytes taken as ANSI text, one byte per
// character, cut into lines by rtl::AddLines (CR LF, lone CR, lone LF; a NUL ends the
// text), read in pieces so that only the lines are held, never the whole file beside
// them.
#pragma once

#include <string>

#include "rtl/string_list.h"

namespace win {

// Replaces the list's lines by those of the file, which is opened for reading while
// others are denied writing to it. Raises rtl::EInOutError when the file cannot be
// opened or read.
void LoadFromFile(rtl::TStringList& list, const std::string& fileName);

}  // namespace win
