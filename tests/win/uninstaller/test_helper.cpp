// A program for the tests to start. Whatever its arguments, it first leaves
// "<its own path>.ran" behind, so that a test can see that this very file ran.
//   mark FILE [MS]   waits MS milliseconds, then creates FILE
//   hold FILE        waits until FILE exists (at most 30 s)
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Touch(const std::string& name)
{
    const HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

}  // namespace

int main(int argc, char** argv)
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    Touch(std::string(self, length) + ".ran");
    if (argc >= 3 && std::strcmp(argv[1], "mark") == 0) {
        if (argc >= 4) Sleep(static_cast<DWORD>(std::atoi(argv[3])));
        Touch(argv[2]);
    } else if (argc >= 3 && std::strcmp(argv[1], "hold") == 0) {
        for (int waited = 0; waited < 30000 && GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES; waited += 20)
            Sleep(20);
    }
    return 0;
}
