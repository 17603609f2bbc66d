#include "message_dialog.h"

#include <windows.h>

#include "application.h"

namespace win {

void ShowMessageDialog(const std::wstring& caption, const std::wstring& text, TMsgDlgType type)
{
    UINT icon = MB_ICONERROR;
    switch (type) {
    case TMsgDlgType::mtWarning: icon = MB_ICONWARNING; break;
    case TMsgDlgType::mtError: icon = MB_ICONERROR; break;
    case TMsgDlgType::mtInformation: icon = MB_ICONINFORMATION; break;
    case TMsgDlgType::mtConfirmation: icon = MB_ICONQUESTION; break;
    }
    TApplication* app = TApplication::Current();
    MessageBoxW(app ? app->Handle() : nullptr, text.c_str(), caption.c_str(), icon | MB_OK | MB_TASKMODAL);
}

void Beep()
{
    MessageBeep(0);
}

}  // namespace win
