// The uninstaller's window and its worker: the window asks, the worker walks the
// log from its last line to its first, and the window follows its progress and
// ends on a page that says what became of the installation.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "removal_actions.h"
#include "rtl/string_list.h"
#include "walk.h"
#include "win/bitmap_picture.h"
#include "win/button.h"
#include "win/form.h"
#include "win/notebook.h"
#include "win/panel.h"
#include "win/progress_bar.h"
#include "win/static_text.h"
#include "win/std_control.h"
#include "win/thread.h"
#include "win/timer.h"

// The worker's end, posted to the window that started it.
enum TidewipeMessage : UINT { WM_UNINSTALL_WALKED = WM_APP + 1 };

// Where the worker's removals go: the real system unless told otherwise.
using RemovalActionsFactory = std::function<std::unique_ptr<tidewipe::RemovalActions>()>;
std::unique_ptr<tidewipe::RemovalActions> SystemActions();

// Where the window takes the log's path from, each time it needs it: the program's
// first argument unless told otherwise.
using LogArgument = std::function<std::wstring()>;
std::wstring FirstArgument();

class TUninstallerThread final : public win::TThread {
public:
    // Created suspended; loads the log at the path once it runs, and tells the window
    // when the whole log has been walked.
    TUninstallerThread(HWND window, std::wstring logPath,
                       std::unique_ptr<tidewipe::RemovalActions> actions = SystemActions());
    // Waits for a worker that runs, so that its walk never meets its members gone.
    ~TUninstallerThread() override;

    // Percentage of lines walked, written by the worker alone once it runs.
    std::atomic<int32_t> Progress{0};

    // What stayed in place; read only once Walked() is true.
    bool Walked() const noexcept { return walked_.load(std::memory_order_acquire); }
    const std::vector<tidewipe::WalkItem>& Leftovers() const noexcept { return leftovers_; }
    // How the texts of the leftovers read, as the log did.
    rtl::TextEncoding LeftoverEncoding() const noexcept { return encoding_; }

protected:
    void Execute() override;

private:
    std::unique_ptr<rtl::TStringList> LogLines;
    HWND window_;
    std::wstring logPath_;
    std::unique_ptr<tidewipe::RemovalActions> actions_;
    std::vector<tidewipe::WalkItem> leftovers_;
    rtl::TextEncoding encoding_ = rtl::TextEncoding::Ansi;
    std::atomic<bool> walked_{false};
};

class TMainForm : public win::TForm {
public:
    explicit TMainForm(RemovalActionsFactory removalActions = SystemActions, LogArgument logArgument = FirstArgument);
    ~TMainForm() override;

    // The window's font, handed to its controls; FormCreate may change its face.
    win::FontSpec Font;

    win::TNotebook Notebook;
    win::TStaticText Label1;
    win::TStaticText Label2;
    win::TButton Button1;
    win::TButton Button2;
    win::TStaticText Label3;
    win::TStaticText Label4;
    win::TProgressBar ProgressBar;
    win::TButton Button3;
    win::TStaticText Label5;
    win::TStaticText Label6;
    win::TButton Button4;
    win::TTimer SwitchPage;
    win::TTimer ProgressUpdate;
    win::TPanel Panel1;
    win::TBitmapPicture Image1;

    void Button1Click();
    void Button2Click();
    void FormCreate();
    void SwitchPageTimer();
    void ProgressUpdateTimer();

    // False when FormCreate found no usable log: the window is then never shown.
    bool LogAccepted() const noexcept { return logAccepted_; }
    // True while a started worker has not yet ended.
    bool WorkerRunning() const noexcept;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPage(int page);
    void CenterOnMonitor();
    void ReportLeftovers(const std::vector<tidewipe::WalkItem>& leftovers, rtl::TextEncoding encoding);
    int ListFrameAcross(const std::wstring& text);
    void ShowWholeLinesInTip(const std::wstring& lines);

    std::unique_ptr<TUninstallerThread> Worker;
    RemovalActionsFactory removalActions_;
    LogArgument logArgument_;
    std::unique_ptr<win::TStdControl> leftoverList_;
    win::UniqueHandle<win::NullTraits<HWND, ::DestroyWindow>> leftoverTip_;
    bool logAccepted_ = false;
    bool failureReported_ = false;
    bool doneShown_ = false;
};

// The program's one main-window reference, set before FormCreate runs.
extern TMainForm* MainForm;
