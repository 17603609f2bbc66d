#include "tidewipe_main.h"

#include <commctrl.h>

#include <algorithm>

#include "leftover_layout.h"
#include "leftover_text.h"
#include "progress.h"
#include "text_fit.h"
#include "win/application.h"
#include "win/command_line.h"
#include "win/dpi.h"
#include "win/file_exists.h"
#include "win/handle.h"
#include "win/message_dialog.h"
#include "win/text_conversion.h"
#include "win/text_metrics.h"

namespace tidewipe {

TMainForm* MainForm = nullptr;

namespace {

constexpr win::Bounds kPanel{0, 0, kPagesLeft, kClientHeight};
constexpr POINT kImagePlace{8, 8};
constexpr win::Bounds kNotebook{kPagesLeft, 0, kClientWidth - kPagesLeft, kClientHeight};
constexpr int kPageDefault = 0;
constexpr int kPageUninstall = 1;
constexpr int kPageDone = 2;
constexpr unsigned kSwitchPageInterval = 1;
constexpr unsigned kProgressUpdateInterval = 50;

// How long the tooltip with the whole lines stays up, in milliseconds (its longest).
constexpr int kWholeLinesShownFor = 32767;

win::FontSpec DesignFont()
{
    return win::FontSpec{.face = L"MS Sans Serif",
                         .height = 11,
                         .charset = ANSI_CHARSET,
                         .color = GetSysColor(COLOR_WINDOWTEXT),
                         .weight = FW_NORMAL};
}

}  // namespace

std::wstring FirstArgument()
{
    return win::ParamStr(1);
}

TMainForm::TMainForm(RemovalActionsFactory removalActions, LogArgument logArgument)
    : TForm(win::FormParams{.caption = L"Quellmor",
                            .clientWidth = kClientWidth,
                            .clientHeight = kClientHeight,
                            .border = win::FormBorder::Dialog,
                            .color = GetSysColor(COLOR_BTNFACE),
                            .font = DesignFont(),
                            // shown once FormCreate has accepted the log
                            .visible = true}),
      Font(DesignFont()),
      Notebook(kNotebook, {L"Default", L"Uninstall", L"Done"}),
      Label1(*this, Notebook.Place({8, 8, 216, 13}), L"Are you sure you want to remove the selected", &Font),
      Label2(*this, Notebook.Place({8, 21, 151, 13}), L"Application from your computer?", &Font),
      Button1(*this, Notebook.Place({152, 79, 75, 22}), L"&Cancel", &Font, [this] { Button1Click(); }),
      Button2(*this, Notebook.Place({72, 79, 75, 22}), L"&OK", &Font, [this] { Button2Click(); }),
      Label3(*this, Notebook.Place({8, 8, 218, 13}), L"Please wait, Quellmor is now performing", &Font),
      Label4(*this, Notebook.Place({8, 21, 90, 13}), L"the Uninstallation...", &Font),
      ProgressBar(*this, Notebook.Place({8, 48, 217, 16})),
      Button3(*this, Notebook.Place({152, 79, 75, 22}), L"&Cancel", &Font, [this] { Button1Click(); }),
      Label5(*this, Notebook.Place({8, 8, 195, 13}), L"Quellmor successfully removed the", &Font),
      Label6(*this, Notebook.Place({8, 21, 98, 13}), L"selected Application.", &Font),
      Button4(*this, Notebook.Place({152, 79, 75, 22}), L"&Close", &Font, [this] { Button1Click(); }),
      SwitchPage([this] { SwitchPageTimer(); }),
      ProgressUpdate([this] { ProgressUpdateTimer(); }),
      Panel1(*this, kPanel, GetSysColor(COLOR_BTNFACE)),
      Image1(*this, kImagePlace, L"IMAGE1"),
      removalActions_(std::move(removalActions)),
      logArgument_(std::move(logArgument))
{
    using Controls = std::initializer_list<win::TStdControl*>;
    for (win::TStdControl* control : Controls{&Label1, &Label2, &Button1, &Button2})
        Notebook.AddToPage(kPageDefault, *control);
    for (win::TStdControl* control : Controls{&Label3, &Label4, &ProgressBar, &Button3})
        Notebook.AddToPage(kPageUninstall, *control);
    for (win::TStdControl* control : Controls{&Label5, &Label6, &Button4}) Notebook.AddToPage(kPageDone, *control);
    SwitchPage.SetEnabled(false);
    SwitchPage.SetInterval(kSwitchPageInterval);
    ProgressUpdate.SetEnabled(false);
    ProgressUpdate.SetInterval(kProgressUpdateInterval);
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { CenterOnMonitor(); };
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    const bool known = GetVersionExA(&version) != FALSE;
    if (UsesTahoma(known, version.dwMajorVersion, version.dwMinorVersion)) Font.face = L"Tahoma";

    const std::wstring log = logArgument_();
    if (!log.empty() && win::FileExists(log)) {
        // Held while the window lasts: one uninstaller per log at a time.
        logClaim_ = std::make_unique<LogClaim>(log);
        if (logClaim_->Claimed()) {
            logAccepted_ = true;
            return;
        }
        win::ShowMessageDialog(L"Quellmor", L"Another uninstall of this application is already running.",
                               win::TMsgDlgType::mtInformation);
        win::TApplication::Instance().Terminate();
        return;
    }
    win::Beep();
    win::ShowMessageDialog(L"Error", L"No or invalid Uninstall Log specified!", win::TMsgDlgType::mtError);
    win::TApplication::Instance().Terminate();
}

void TMainForm::Button1Click()
{
    Close();
}

void TMainForm::Button2Click()
{
    // The work starts at most once, even if the hidden OK button's access key reaches it.
    if (Worker) return;
    ShowPage(kPageUninstall);
    // The argument is taken again now: the worker loads the log that it names at this moment.
    Worker = std::make_unique<TUninstallerThread>(Hwnd(), logArgument_(), removalActions_());
    Worker->SetPriority(win::TThreadPriority::tpLower);
    Worker->Progress = 0;
    ProgressUpdate.SetEnabled(true);
    Worker->Resume();
}

void TMainForm::ProgressUpdateTimer()
{
    ProgressUpdate.SetEnabled(false);
    ProgressBar.SetPosition(Worker->Progress.load(std::memory_order_relaxed));
    // A worker that failed (its log gone or locked since the start) is reported once;
    // the bar has nothing more to follow then.
    if (!failureReported_ && Worker->FatalException()) {
        failureReported_ = true;
        std::rethrow_exception(Worker->FatalException());
    }
    ProgressUpdate.SetEnabled(true);
}

void TMainForm::SwitchPageTimer()
{
    SwitchPage.SetEnabled(false);
    if (doneShown_) return;
    doneShown_ = true;
    ProgressBar.SetPosition(Worker->Progress.load(std::memory_order_relaxed));
    if (!Worker->Leftovers().empty()) ReportLeftovers(Worker->Leftovers(), Worker->LeftoverEncoding());
    ShowPage(kPageDone);
}

bool TMainForm::WorkerRunning() const noexcept
{
    return Worker && !Worker->Finished();
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the thread that owns a window can set its timers: the worker posts its end,
    // and the UI thread arms the 1 ms SwitchPage timer, whose tick shows the "Done" page.
    if (message == UninstallWalked) {
        if (Worker && Worker->Walked()) SwitchPage.SetEnabled(true);
        return 0;
    }
    return TForm::HandleMessage(message, wParam, lParam);
}

void TMainForm::ShowPage(int page)
{
    Notebook.SetPageIndex(page);
    // The focus goes to the first control of the page when it was on one now hidden.
    HWND focus = GetFocus();
    if (!focus || !IsWindowVisible(focus) || GetParent(focus) != Hwnd())
        if (HWND first = GetNextDlgTabItem(Hwnd(), nullptr, FALSE)) SetFocus(first);
}

void TMainForm::CenterOnMonitor()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT screen = monitor.rcMonitor;
    RECT window = BoundsRect();
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int left = screen.left + (screen.right - screen.left - width) / 2;
    int top = screen.top + (screen.bottom - screen.top - height) / 2;
    // A window grown beyond the screen keeps its title bar on it.
    left = std::max(left, static_cast<int>(monitor.rcWork.left));
    top = std::max(top, static_cast<int>(monitor.rcWork.top));
    SetWindowPos(Hwnd(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The device pixels that a list of what stayed keeps across beside its text, asked of
// a hidden control of the list's kind.
int TMainForm::ListFrameAcross(const std::wstring& text)
{
    const win::TSystemControl probe(*this, win::StdControlParams{.className = L"EDIT",
                                                                 .style = ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL,
                                                                 .exStyle = WS_EX_CLIENTEDGE,
                                                                 .text = text,
                                                                 .bounds = {0, 0, kClientWidth, kClientHeight},
                                                                 .font = &Font,
                                                                 .visible = false});
    RECT window{};
    RECT format{};
    GetWindowRect(probe.ControlHwnd(), &window);
    SendMessageW(probe.ControlHwnd(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    return (window.right - window.left) - (format.right - format.left);
}

// The "Done" page when something stayed or goes only at the next restart: it says so
// and lists every item, what stayed first and under a heading of its own what Windows
// deletes when it restarts, and the window grows as far as the list needs within the
// monitor's work area. The list is wide text: a UTF-8 log's names show whole, letters
// beyond the ANSI code page included.
void TMainForm::ReportLeftovers(const std::vector<WalkItem>& leftovers, rtl::TextEncoding encoding)
{
    if (SomethingStayed(leftovers)) {
        Label5.SetText(L"Quellmor could not remove everything. These items");
        Label6.SetText(L"are still in place:");
    }

    // The list's lines, and its size in design pixels, measured in the window's font.
    const win::UniqueFont font = win::CreateFontFor(Font, Dpi());
    LeftoverList list;
    {
        // One device context with the font serves every fit of every line.
        const win::WindowDC dc(Hwnd());
        const win::SelectedObject selected(dc.get(), font.get());
        const FitsWidth fits = [&dc, widest = Scale(kMaxListLineWidth)](std::wstring_view line) {
            SIZE size{};
            GetTextExtentPoint32W(dc.get(), line.data(), static_cast<int>(line.size()), &size);
            return size.cx <= widest;
        };
        list = ListLeftovers(leftovers, encoding, win::ToWide, fits);
    }
    const SIZE measured = win::MeasureText(Hwnd(), font.get(), list.text, DT_NOPREFIX);
    auto design = [&](int pixels) { return win::DesignPixels(pixels, Dpi()); };

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const RECT chrome = win::WindowRectForClient({0, 0, 0, 0}, static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_STYLE)),
                                                 static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE)), Dpi());
    const auto rightEdge = [](const win::TStdControl& label) {
        return label.DesignBounds().left + label.DesignBounds().width;
    };
    const ListPlace place =
        PlaceLeftoverList({.textWidth = design(measured.cx),
                           .textHeight = design(measured.cy),
                           .edges = design(2 * GetSystemMetrics(SM_CXEDGE)),
                           .controlAcross = design(ListFrameAcross(list.text)),
                           .scrollBar = design(GetSystemMetrics(SM_CXVSCROLL)),
                           .largestClientWidth = design(work.right - work.left - (chrome.right - chrome.left)),
                           .largestClientHeight = design(work.bottom - work.top - (chrome.bottom - chrome.top)),
                           .labelsRight = std::max(rightEdge(Label5), rightEdge(Label6))});

    leftoverList_ = std::make_unique<win::TSystemControl>(
        *this,
        win::StdControlParams{.className = L"EDIT",
                              .style = ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_TABSTOP |
                                       (place.scrollsDown ? WS_VSCROLL : 0u) | (place.scrollsAcross ? WS_HSCROLL : 0u),
                              .exStyle = WS_EX_CLIENTEDGE,
                              .text = list.text,
                              .bounds = {place.list.left, place.list.top, place.list.width, place.list.height},
                              .font = &Font,
                              .visible = false});
    Notebook.AddToPage(kPageDone, *leftoverList_);
    if (!list.wholeLines.empty()) ShowWholeLinesInTip(list.wholeLines);
    const DesignBox& button = place.closeButton;
    Button4.SetDesignBounds({button.left, button.top, button.width, button.height});

    const RECT client = win::WindowRectForClient({0, 0, Scale(place.clientWidth), Scale(place.clientHeight)},
                                                 static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_STYLE)),
                                                 static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE)), Dpi());
    SetWindowPos(Hwnd(), nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterOnMonitor();
    InvalidateRect(Hwnd(), nullptr, TRUE);
}

// A tooltip over the list that holds the lines it shows shortened, whole.
void TMainForm::ShowWholeLinesInTip(const std::wstring& lines)
{
    leftoverTip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr,
                                       win::ModuleInstance(), nullptr));
    if (!leftoverTip_) return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the common controls
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(leftoverList_->ControlHwnd());
    tool.lpszText = const_cast<wchar_t*>(lines.c_str());
    SendMessageW(leftoverTip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A width of its own lets the tooltip show the lines' breaks.
    SendMessageW(leftoverTip_.get(), TTM_SETMAXTIPWIDTH, 0, Scale(kWholeLinesTipWidth));
    SendMessageW(leftoverTip_.get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, kWholeLinesShownFor);
}

}  // namespace tidewipe
