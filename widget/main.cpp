// dayglass: the fasting-times widget.
#include <windows.h>

#include "About.h"
#include "Unit1.h"
#include "win/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    win::TApplication application(L"Dayglass");
    application.Initialize();
    application.CreateForm(widget::Form1);
    application.CreateForm(widget::AboutBox);
    return application.Run();
}
