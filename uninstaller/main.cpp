// tidewipe: the installation's uninstaller. Its first argument is the uninstall log;
// "/S" after it runs the walk without a window ("/LOG=FILE" and "/WAIT=SECONDS" beside it).
#include <windows.h>

#include <string>
#include <vector>

#include "silent_run.h"
#include "switches.h"
#include "system_removal_actions.h"
#include "tidewipe_main.h"
#include "win/ansi.h"
#include "win/application.h"
#include "win/command_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Every argument after the log, empty ones too: the switches pass over those.
    std::vector<std::string> switches;
    for (int index = 2; index <= win::ParamCount(); ++index) switches.push_back(win::WideToUtf8(win::ParamStr(index)));
    if (const tidewipe::Switches parsed = tidewipe::ParseSwitches(switches); parsed.silent) {
        tidewipe::SystemRemovalActions actions;
        actions.SetWaitLimit(parsed.waitSeconds);
        return tidewipe::RunSilent(win::ParamStr(1), parsed, actions);
    }

    win::TApplication application(L"Tidewipe");
    application.Initialize();
    application.SetTitle(L"Quellmor");
    application.SetTaskbarButton(true);
    using tidewipe::MainForm;
    application.CreateForm(MainForm);
    if (MainForm->LogAccepted()) MainForm->Show();
    // The window's keys (Tab, Alt with an access key) go through the dialog manager.
    while (application.HandleMessage(MainForm->Hwnd())) {
    }
    // A worker still walking the log ends with the process where it stands; nothing
    // is torn down under it.
    if (MainForm->WorkerRunning()) TerminateProcess(GetCurrentProcess(), 0);
    // The windows go with the process. Destroyed one by one, each window that was on the
    // screen (the application window that carries the taskbar button) would first be
    // taken off it, and where windows are managed the system waits for the window
    // manager's answer to that: about 2 s under Wine, after the last thing the user saw.
    ExitProcess(0);
}
