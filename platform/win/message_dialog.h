// The modal message dialog and the system's beep.
#pragma once

#include <string>

namespace win {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// Shows the text modally over the program's windows with the caption, the icon of
// its type and one OK button; returns when the user has closed it.
void ShowMessageDialog(const std::wstring& caption, const std::wstring& text, TMsgDlgType type);

// The system's default sound.
void Beep();

}  // namespace win
