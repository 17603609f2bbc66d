// What a modal run does to the rest of the program: the thread's other windows take no
// input while it lasts.
#pragma once

#include <windows.h>

#include <vector>

namespace win {

// Disables the thread's visible, enabled windows other than the modal one for as long
// as it lives, and enables again those of them that are still there.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND modal);
    ~OtherWindowsDisabled();
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    std::vector<HWND> disabled_;
};

}  // namespace win
