// What Windows is asked to do at its next restart (PendingFileRenameOperations), as the
// tests read it and clean up after themselves.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The paths that Windows is to delete at its next restart, as the registry holds them
// ("\??\C:\..."), in the order asked.
std::vector<std::string> DeletedAtRestart();
// Takes every pending restart operation on a path under the folder out of the registry.
void ForgetRestartOperationsUnder(const std::string& folder);

}  // namespace testing_support
