// Ends with the ANSI code page that Wine gave it as its exit code: the end-to-end tests
// start it as they start the widget, to see the code page the widget runs under.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return static_cast<int>(GetACP());
}
