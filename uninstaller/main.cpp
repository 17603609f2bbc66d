// tidewipe: the installation's uninstaller. Its first argument is the uninstall log.
#include <windows.h>

#include "tidewipe_main.h"
#include "win/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    win::TApplication Application(L"Tidewipe");
    Application.Initialize();
    Application.SetTitle(L"Quellmor");
    Application.SetTaskbarButton(true);
    Application.CreateForm(MainForm);
    if (MainForm->LogAccepted()) MainForm->Show();
    // The window's keys (Tab, Alt with an access key) go through the dialog manager.
    while (Application.HandleMessage(MainForm->Hwnd())) {
    }
    // A worker still walking the log ends with the process where it stands; nothing
    // is torn down under it.
    if (MainForm->WorkerRunning()) TerminateProcess(GetCurrentProcess(), 0);
    return 0;
}
