// The bytes that the test program's C++ code holds on the heap at this moment: the
// program replaces the global operator new and delete with counting ones.
#pragma once

#include <cstdint>

namespace testing_support {

std::int64_t LiveHeapBytes() noexcept;

}  // namespace testing_support
