// Registry keys that the tests make, look at and remove again, by their path below a root.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

void CreateKey(HKEY root, const std::string& key);
// A string value, its key made first where it is missing.
void SetValue(HKEY root, const std::string& key, const std::string& name, const std::string& data);
bool KeyExists(HKEY root, const std::string& key);
bool ValueExists(HKEY root, const std::string& key, const std::string& name);
// The key with everything below it.
void DeleteTree(HKEY root, const std::string& key);

}  // namespace testing_support
