#include "uninstaller_thread.h"

#include "system_removal_actions.h"
#include "win/string_list_file.h"

namespace tidewipe {

std::unique_ptr<RemovalActions> SystemActions()
{
    return std::make_unique<SystemRemovalActions>();
}

TUninstallerThread::TUninstallerThread(HWND window, std::wstring logPath, std::unique_ptr<RemovalActions> actions)
    : window_(window), logPath_(std::move(logPath)), actions_(std::move(actions))
{
}

void TUninstallerThread::Execute()
{
    LogLines = std::make_unique<rtl::TStringList>();
    encoding_ = win::LoadFromFile(*LogLines, logPath_);
    WalkResult walked = WalkLog(*LogLines, encoding_, *actions_,
                                [this](int32_t percent) { Progress.store(percent, std::memory_order_relaxed); });
    LogLines.reset();
    leftovers_ = std::move(walked.leftovers);
    walked_.store(true, std::memory_order_release);
    // A window that is already gone is simply not told.
    PostMessageW(window_, UninstallWalked, 0, 0);
}

}  // namespace tidewipe
