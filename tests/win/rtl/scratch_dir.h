// The table-file tests' scratch state: a fresh temporary directory that is the current
// directory for one test case, and whole files written and read as bytes.
#pragma once

#include <string>

#include "scratch_folder.h"

namespace testing_support {

void WriteBytes(const std::wstring& name, const std::string& bytes);
std::string ReadBytes(const std::wstring& name);
bool Exists(const std::wstring& name);

}  // namespace testing_support
