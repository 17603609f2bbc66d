// dayglass-schedule: writes the dayglass widget's table files for a place and a fasting month.

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "generator.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int Run(const std::vector<std::string>& arguments)
{
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return schedule::RunSchedule(arguments, now.count(), std::cout, std::cerr);
}

}  // namespace

#ifdef _WIN32
// The arguments as UTF-8, as on every other system: Windows' narrow argv is in the ANSI
// code page, which holds neither every place's name nor every user's folder.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, utf8.data(), size, nullptr, nullptr);
        utf8.resize(utf8.size() - 1);
        arguments.push_back(std::move(utf8));
    }
    return Run(arguments);
}
#else
int main(int argc, char** argv)
{
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
