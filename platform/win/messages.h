// The private window messages, above WM_APP: the system's own stay below WM_USER, and
// WM_USER's band belongs to the dialogs and controls. The band from WM_APP to 0xBFFF
// is shared out here once: its lower part is the programs', its top the platform's.
// A message of one band never reaches a window of the other, so a program numbers its
// own as it likes within its band.
#pragma once

#include <windows.h>

namespace win {

// The programs' own messages: from here up to kPlatformMessages.
inline constexpr UINT kProgramMessages = WM_APP;
// The platform's own messages: from here up to 0xBFFF.
inline constexpr UINT kPlatformMessages = WM_APP + 0x3F00;

enum PlatformMessage : UINT {
    // Posted to the application window when it no longer stands in for a form on the taskbar.
    HideTaskbarStandIn = kPlatformMessages,
    // Of a notification-area icon's window: the shell reports mouse events on the icon
    // (wParam the icon's identifier, lParam the mouse message) ...
    TrayIconCallback,
    // ... the menu opens after the shell's call has returned ...
    TrayIconPopup,
    // ... and a double-click is handed on.
    TrayIconDblClick,
};

}  // namespace win
