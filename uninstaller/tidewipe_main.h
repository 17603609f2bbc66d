// The uninstaller's window: it asks, starts the worker that walks the log, follows
// its progress and ends on a page that says what became of the installation.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "log_claim.h"
#include "removal_actions.h"
#include "rtl/utf8.h"
#include "uninstaller_thread.h"
#include "walk.h"
#include "win/bitmap_picture.h"
#include "win/button.h"
#include "win/form.h"
#include "win/handle.h"
#include "win/notebook.h"
#include "win/panel.h"
#include "win/progress_bar.h"
#include "win/static_text.h"
#include "win/std_control.h"
#include "win/timer.h"

namespace tidewipe {

// Where the worker's removals go: the real system unless told otherwise.
using RemovalActionsFactory = std::function<std::unique_ptr<RemovalActions>()>;

// Where the window takes the log's path from, each time it needs it: the program's
// first argument unless told otherwise.
using LogArgument = std::function<std::wstring()>;
std::wstring FirstArgument();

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

    // False when FormCreate found no usable log, or another uninstaller of the log
    // running: the program then ends without showing the window.
    bool LogAccepted() const noexcept { return logAccepted_; }
    // True while a started worker has not yet ended.
    bool WorkerRunning() const noexcept;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPage(int page);
    void CenterOnMonitor();
    void ReportLeftovers(const std::vector<WalkItem>& leftovers, rtl::TextEncoding encoding);
    int ListFrameAcross(const std::wstring& text);
    void ShowWholeLinesInTip(const std::wstring& lines);

    std::unique_ptr<LogClaim> logClaim_;
    std::unique_ptr<TUninstallerThread> Worker;
    RemovalActionsFactory removalActions_;
    LogArgument logArgument_;
    std::unique_ptr<win::TSystemControl> leftoverList_;
    win::UniqueWindow leftoverTip_;
    bool logAccepted_ = false;
    bool failureReported_ = false;
    bool doneShown_ = false;
};

// The program's one main-window reference, set before FormCreate runs.
extern TMainForm* MainForm;

}  // namespace tidewipe
