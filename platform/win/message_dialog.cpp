#include "message_dialog.h"

#include "application.h"
#include "taskbar_stand_in.h"

namespace win {

MSGBOXPARAMSW MessageDialogParams(HWND owner, const std::wstring& caption, const std::wstring& text, TMsgDlgType type)
{
    const wchar_t* icon = IDI_ERROR;
    switch (type) {
    case TMsgDlgType::mtWarning:
        icon = IDI_WARNING;
        break;
    case TMsgDlgType::mtError:
        icon = IDI_ERROR;
        break;
    case TMsgDlgType::mtInformation:
        icon = IDI_INFORMATION;
        break;
    case TMsgDlgType::mtConfirmation:
        icon = IDI_QUESTION;
        break;
    }
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof params;
    params.hwndOwner = owner;
    params.hInstance = nullptr;  // the icon is the system's
    params.lpszText = text.c_str();
    params.lpszCaption = caption.c_str();
    params.dwStyle = MB_OK | MB_USERICON | MB_TASKMODAL;
    params.lpszIcon = icon;
    return params;
}

void ShowMessageDialog(const std::wstring& caption, const std::wstring& text, TMsgDlgType type)
{
    TApplication* app = TApplication::Current();
    const TaskbarStandIn standIn(app);
    MSGBOXPARAMSW params = MessageDialogParams(app ? app->Handle() : nullptr, caption, text, type);
    MessageBoxIndirectW(&params);
}

void Beep()
{
    MessageBeep(MB_OK);
}

}  // namespace win
