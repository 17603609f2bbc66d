// The system's own text for an error code.
#pragma once

#include <string>

namespace win {

// The message of a system error code, without a closing line end or full stop;
// empty when the system has none.
std::wstring SystemErrorText(unsigned long errorCode);

}  // namespace win
