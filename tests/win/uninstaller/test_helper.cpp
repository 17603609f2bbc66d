// A program for the tests to start. Whatever its arguments, it first leaves
// "<its own path>.ran" behind, so that a test can see that this very file ran.
//   mark FILE [MS]   waits MS milliseconds, then creates FILE
//   hold FILE        waits until FILE exists (at most 30 s)
//   occupy FILE DIR READY RELEASE
//                    holds FILE open without sharing and makes DIR its current
//                    directory, creates READY, then waits until RELEASE exists (at most 30 s)
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "win/handle.h"

namespace {

void Touch(const std::string& name)
{
    const win::UniqueFile made(
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void WaitFor(const char* name)
{
    for (int waited = 0; waited < 30000 && GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES; waited += 20) Sleep(20);
}

}  // namespace

int main(int argc, char** argv)
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    Touch(std::string(self, length) + ".ran");
    if (argc >= 3 && std::strcmp(argv[1], "mark") == 0) {
        if (argc >= 4) Sleep(static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
        Touch(argv[2]);
    } else if (argc >= 3 && std::strcmp(argv[1], "hold") == 0) {
        WaitFor(argv[2]);
    } else if (argc >= 6 && std::strcmp(argv[1], "occupy") == 0) {
        const win::UniqueFile file(
            CreateFileA(argv[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file || !SetCurrentDirectoryA(argv[3])) return 1;
        Touch(argv[4]);
        WaitFor(argv[5]);
    }
    return 0;
}
