// Scratch state for the tests: a fresh folder and fresh registry keys, removed again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "scratch_folder.h"

namespace tidewipe_test {

// The folder of the running test program, where its helpers are built.
std::string ProgramFolder();

// A new, empty folder under the temporary folder; removed with everything in it.
using testing_support::ScratchFolder;

void WriteFile(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);

// Registry helpers over a key path below a root.
void CreateKey(HKEY root, const std::string& key);
void SetValue(HKEY root, const std::string& key, const std::string& name, const std::string& data);
bool KeyExists(HKEY root, const std::string& key);
bool ValueExists(HKEY root, const std::string& key, const std::string& name);
void DeleteTree(HKEY root, const std::string& key);

// The paths that Windows is to delete at its next restart, as the registry holds them
// ("\??\C:\..."), in the order asked.
std::vector<std::string> DeletedAtRestart();
// Takes every pending restart operation on a path under the folder out of the registry.
void ForgetRestartOperationsUnder(const std::string& folder);

}  // namespace tidewipe_test
