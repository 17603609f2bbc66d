// The uninstaller's worker: it walks the log from its last line to its first on a
// thread of its own, keeps its progress in one atomic value and posts its end to the
// window that started it.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "removal_actions.h"
#include "rtl/string_list.h"
#include "walk.h"
#include "win/thread.h"

namespace tidewipe {

// The worker's end, posted to the window that started it.
enum TidewipeMessage : UINT { UninstallWalked = WM_APP + 1 };

// The removals on the real system.
std::unique_ptr<RemovalActions> SystemActions();

class TUninstallerThread final : public win::TThread {
public:
    // Created suspended; loads the log at the path once it runs, and tells the window
    // when the whole log has been walked.
    TUninstallerThread(HWND window, std::wstring logPath, std::unique_ptr<RemovalActions> actions = SystemActions());
    // Waits for a worker that runs, so that its walk never meets its members gone.
    ~TUninstallerThread() override;

    // Percentage of lines walked, written by the worker alone once it runs.
    std::atomic<int32_t> Progress{0};

    // What stayed in place; read only once Walked() is true.
    bool Walked() const noexcept { return walked_.load(std::memory_order_acquire); }
    const std::vector<WalkItem>& Leftovers() const noexcept { return leftovers_; }
    // How the texts of the leftovers read, as the log did.
    rtl::TextEncoding LeftoverEncoding() const noexcept { return encoding_; }

protected:
    void Execute() override;

private:
    std::unique_ptr<rtl::TStringList> LogLines;
    HWND window_;
    std::wstring logPath_;
    std::unique_ptr<RemovalActions> actions_;
    std::vector<WalkItem> leftovers_;
    rtl::TextEncoding encoding_ = rtl::TextEncoding::Ansi;
    std::atomic<bool> walked_{false};
};

}  // namespace tidewipe
