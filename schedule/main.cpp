// dayglass-schedule: writes the dayglass widget's table files for a place and a fasting month.

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "generator.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return schedule::RunSchedule(arguments, now.count(), std::cout, std::cerr);
}
