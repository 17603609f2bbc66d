// The yardstick of the uninstaller's end: a plain Windows program that does what the
// uninstaller does last and returns.
//   plain_end.exe            beeps, shows the error box that tidewipe shows without a
//                            log, and returns once it is closed;
//   plain_end.exe FILE       deletes the file and returns, as a silent run's last removal.
#include <windows.h>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments && count >= 2) {
        DeleteFileW(arguments[1]);
        return 0;
    }
    MessageBeep(0);
    MessageBoxW(nullptr, L"No or invalid Uninstall Log specified!", L"Error", MB_OK | MB_ICONERROR);
    return 0;
}
