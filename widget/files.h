// The one way the widget's forms reach the table files. In-process tests put a file
// API of their own in its place to make any chosen step of a file operation fail.
#pragma once

#include "win/file_api.h"

namespace widget {

win::FileApi& Files();

// A null API brings back the system's. The caller keeps the API alive while it is set.
void SetFileApi(win::FileApi* api);

}  // namespace widget
