// The uninstaller's switches after the log: the arguments are the input cut at NUL bytes.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "switches.h"

namespace {

bool Same(const tidewipe::Switches& a, const tidewipe::Switches& b)
{
    return a.silent == b.silent && a.report == b.report && a.waitSeconds == b.waitSeconds && a.valid == b.valid &&
           a.refused == b.refused;
}

bool IsSilent(const std::string& argument)
{
    return argument.size() == 2 && argument[0] == '/' && (argument[1] == 's' || argument[1] == 'S');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    const tidewipe::Switches parsed = tidewipe::ParseSwitches(arguments);

    // Empty arguments are passed over wherever they stand: without them, and with one
    // more before every argument, the result is the same.
    std::vector<std::string> without;
    std::copy_if(arguments.begin(), arguments.end(), std::back_inserter(without),
                 [](const std::string& argument) { return !argument.empty(); });
    fuzz::Require(Same(tidewipe::ParseSwitches(without), parsed), "an empty argument changes nothing");
    std::vector<std::string> padded;
    for (const std::string& argument : arguments) {
        padded.emplace_back();
        padded.push_back(argument);
    }
    fuzz::Require(Same(tidewipe::ParseSwitches(padded), parsed), "empty arguments between change nothing");

    // Without "/S" nothing counts; with it, a switch it does not know always refuses,
    // wherever it stands, and is the one named when it comes first.
    const bool silent = std::any_of(arguments.begin(), arguments.end(), IsSilent);
    fuzz::Require(parsed.silent == silent, "silent exactly when /S is there");
    if (!silent) {
        fuzz::Require(parsed.valid && !parsed.report && !parsed.waitSeconds, "without /S nothing counts");
        return 0;
    }
    std::vector<std::string> unknownFirst = without;
    unknownFirst.insert(unknownFirst.begin(), "/unknown");
    const tidewipe::Switches refused = tidewipe::ParseSwitches(unknownFirst);
    fuzz::Require(!refused.valid && refused.refused == "/unknown", "an unknown switch refuses");
    std::vector<std::string> unknownLast = arguments;
    unknownLast.push_back("-x");
    fuzz::Require(!tidewipe::ParseSwitches(unknownLast).valid, "an unknown switch refuses at the end too");

    // An accepted run names a report with a path, and waits no longer than the bound.
    if (parsed.valid) {
        fuzz::Require(parsed.refused.empty(), "nothing refused in an accepted run");
        fuzz::Require(!parsed.report || !parsed.report->empty(), "a report has a path");
        fuzz::Require(!parsed.waitSeconds || *parsed.waitSeconds <= tidewipe::kLongestWaitSeconds, "wait bound");
    } else {
        fuzz::Require(!parsed.refused.empty(), "a refused run names what it refused");
        fuzz::Require(std::find(arguments.begin(), arguments.end(), parsed.refused) != arguments.end(),
                      "the refused argument is one of the arguments");
    }
    return 0;
}
