// The modal message dialog and the system's beep.
#pragma once

#include <windows.h>

#include <string>

namespace win {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// Shows the text modally over the program's windows with the caption, the icon of
// its type and one OK button; returns when the user has closed it. The box makes no
// sound of its own: a caller that wants one sounds it first (Beep), so that the user
// hears it once. A program with a taskbar button keeps its button while the box is
// its only window.
void ShowMessageDialog(const std::wstring& caption, const std::wstring& text, TMsgDlgType type);

// The box's parameters: the system's icon of the type, given as the box's own icon,
// because the box sounds the system's sound of an icon named by its style (MB_ICONERROR
// and the like) but none for an icon of its own. The texts are borrowed, not copied.
MSGBOXPARAMSW MessageDialogParams(HWND owner, const std::wstring& caption, const std::wstring& text, TMsgDlgType type);

// The system's default sound.
void Beep();

}  // namespace win
