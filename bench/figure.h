// A benchmark's figures, in the one form that scripts/bench reads and judges:
//   FIGURE <name> <value> <target>
// A figure is within its target when its value is at most the target. A figure with no
// target has "-" for it; one that the benchmark could not take has "-" for its value.
// The prose around these lines is for the reader of the log alone.
#pragma once

#include <cstdio>

namespace bench {

inline void Figure(const char* name, double value, double target)
{
    std::printf("FIGURE %s %.3f %.3f\n", name, value, target);
}

// A figure that is shown but not judged.
inline void Figure(const char* name, double value)
{
    std::printf("FIGURE %s %.3f -\n", name, value);
}

inline void Unmeasured(const char* name, double target)
{
    std::printf("FIGURE %s - %.3f\n", name, target);
}

}  // namespace bench
