// tidewipe: the installation's uninstaller. Its first argument is the uninstall log;
// "/S" after it runs the walk without a window ("/LOG=FILE" and "/WAIT=SECONDS" beside it).
#include <windows.h>

#include "silent_run.h"
#include "switches.h"
#include "system_removal_actions.h"
#include "tidewipe_main.h"
#include "win/application.h"
#include "win/command_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Every argument after the log, empty ones too: the switches pass over those.
    if (const tidewipe::Switches parsed = tidewipe::ParseSwitches(win::Utf8ArgumentsFrom(2)); parsed.silent) {
        tidewipe::SystemRemovalActions actions;
        actions.SetWaitLimit(parsed.waitSeconds);
        return tidewipe::RunSilent(win::ParamStr(1), parsed, actions);
    }

    win::TApplication application(L"Tidewipe");
    application.Initialize();
    application.SetTitle(L"Quellmor");
    application.SetTaskbarButton(true);
    // No notification-area icon to take along: the windows, and a worker still walking
    // the log, end with the process.
    application.SetQuickEnd(true);
    application.CreateForm(tidewipe::MainForm);
    return application.Run();
}
