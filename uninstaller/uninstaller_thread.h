// The uninstaller's worker: it walks the log from its last line to its first on a
// thread of its own, keeps its progress in one atomic value and posts its end to the
// window that started it.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "removal_actions.h"
#include "rtl/string_list.h"
#include "walk.h"
#include "win/messages.h"
#include "win/thread.h"

namespace tidewipe {

// The worker's end, posted to the window that started it.
enum TidewipeMessage : UINT { UninstallWalked = win::kProgramMessages + 1 };

// The removals on the real system.
std::unique_ptr<RemovalActions> SystemActions();

class TUninstallerThread final {
public:
    // Created suspended; loads the log at the path once it runs, and tells the window
    // when the whole log has been walked. Destroyed, it waits for a walk that runs.
    TUninstallerThread(HWND window, std::wstring logPath, std::unique_ptr<RemovalActions> actions = SystemActions());

    // The thread's own (win/thread.h).
    void SetPriority(win::TThreadPriority priority) { thread_.SetPriority(priority); }
    void Resume() { thread_.Resume(); }
    void WaitFor() const noexcept { thread_.WaitFor(); }
    bool Finished() const noexcept { return thread_.Finished(); }
    std::exception_ptr FatalException() const noexcept { return thread_.FatalException(); }

    // Percentage of lines walked, written by the worker alone once it runs.
    std::atomic<int32_t> Progress{0};

    // What stayed in place; read only once Walked() is true.
    bool Walked() const noexcept { return walked_.load(std::memory_order_acquire); }
    const std::vector<WalkItem>& Leftovers() const noexcept { return leftovers_; }
    // How the texts of the leftovers read, as the log did.
    rtl::TextEncoding LeftoverEncoding() const noexcept { return encoding_; }

private:
    void Execute();

    std::unique_ptr<rtl::TStringList> LogLines;
    HWND window_;
    std::wstring logPath_;
    std::unique_ptr<RemovalActions> actions_;
    std::vector<WalkItem> leftovers_;
    rtl::TextEncoding encoding_ = rtl::TextEncoding::Ansi;
    std::atomic<bool> walked_{false};
    // Last: it goes first, joined, so that a walk never meets the members above gone.
    win::TThread thread_{[this] { Execute(); }};
};

}  // namespace tidewipe
