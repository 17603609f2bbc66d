#include "application.h"

#include <objbase.h>

#include <stdexcept>
#include <utility>

#include "ansi.h"
#include "class_name.h"
#include "default_title.h"
#include "form.h"
#include "rtl/app_title.h"
#include "rtl/exceptions.h"

namespace win {

namespace {

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring MessageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const rtl::Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return L"Out of memory";
    } catch (const std::exception& e) {
        return AnsiToWide(e.what());
    } catch (...) {
        return L"Unknown exception";
    }
}

}  // namespace

TApplication* TApplication::instance_ = nullptr;

TApplication::TApplication(std::wstring classNamePrefix)
    : classNamePrefix_(std::move(classNamePrefix)), title_(DefaultTitle(ProgramPath()))
{
    if (instance_) throw std::logic_error("only one application object at a time");
    instance_ = this;
}

TApplication::~TApplication()
{
    while (!forms_.empty()) forms_.pop_back();  // the last created goes first
    window_.Destroy();
    if (comInitialized_) CoUninitialize();
    instance_ = nullptr;
}

TApplication& TApplication::Instance()
{
    if (!instance_) throw std::logic_error("no application object");
    return *instance_;
}

namespace {

// Posted to the application window when it no longer stands in for a form on the taskbar.
constexpr UINT kHideStandIn = WM_APP + 0x3F00;

}  // namespace

std::wstring TApplication::WindowClassName(std::wstring_view kind)
{
    return ClassNameOf(instance_ ? instance_->classNamePrefix_ : std::wstring(), kind);
}

void TApplication::AppWindow::Create(const std::wstring& className, const std::wstring& title)
{
    // A hidden top-level window of no size: the owner of every form, so that no form
    // gets a taskbar button of its own unless the program asks for one.
    CreateHandle({.name = className.c_str(), .programIcon = true},
                 {.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, .text = title.c_str()});
}

void TApplication::Initialize()
{
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // Without its window the program still runs, its forms without an owner: the
    // failure is shown, and the program goes on.
    if (!window_.HasHandle()) Guard([&] { window_.Create(WindowClassName(L"Application"), title_); });
}

void TApplication::SetTitle(std::wstring title)
{
    title_ = std::move(title);
    if (window_.HasHandle()) SetWindowTextW(window_.Hwnd(), title_.c_str());
}

void TApplication::AddForm(std::unique_ptr<TForm> form)
{
    TForm& created = *form;
    forms_.push_back(std::move(form));
    if (!mainForm_) mainForm_ = &created;
    try {
        created.Create();
    } catch (...) {
        // A form half made goes at once: none of its handlers may run on without its window.
        std::erase_if(forms_, [&created](const std::unique_ptr<TForm>& f) { return f.get() == &created; });
        throw;
    }
}

void TApplication::FormFailed(const std::exception_ptr& error) noexcept
{
    ShowException(error);
    Terminate();
}

void TApplication::FormDestroyed(TForm& form) noexcept
{
    if (activeForm_ == &form) activeForm_ = nullptr;
    if (mainForm_ == &form) mainForm_ = nullptr;
}

bool TApplication::HandleMessage(HWND dialog)
{
    if (terminated_) return false;
    MSG msg;
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        terminated_ = true;
        exitCode_ = got == 0 ? static_cast<int>(msg.wParam) : 0;
        return false;
    }
    if (dialog && IsDialogMessageW(dialog, &msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

void TApplication::AfterFirstPicture(const void* owner, std::function<void()> work)
{
    if (firstPictureShown_) {
        work();
        return;
    }
    firstPictureWork_.push_back({owner, std::move(work)});
}

void TApplication::CancelFirstPictureWork(const void* owner) noexcept
{
    std::erase_if(firstPictureWork_, [owner](const FirstPictureWork& w) { return w.owner == owner; });
}

void TApplication::FormShown(const TForm& form)
{
    if (&form == mainForm_) RunFirstPictureWork();
}

void TApplication::RunFirstPictureWork() noexcept
{
    firstPictureShown_ = true;
    // Taken out first: a piece of work that fails shows the error box, which comes here again.
    const std::vector<FirstPictureWork> due = std::exchange(firstPictureWork_, {});
    for (const FirstPictureWork& w : due) Guard(w.work);
}

int TApplication::Run()
{
    RunFirstPictureWork();
    while (HandleMessage()) {
    }
    return exitCode_;
}

void TApplication::Terminate() noexcept
{
    terminating_ = true;
    PostQuitMessage(0);
}

TApplication::TaskbarStandIn::TaskbarStandIn(TApplication* app) noexcept
{
    if (!app || !app->taskbarButton_ || !app->window_.HasHandle()) return;
    for (const auto& form : app->forms_)
        if (form->Visible()) return;
    shown_ = app->Handle();
    ShowWindow(shown_, SW_SHOWNA);
}

TApplication::TaskbarStandIn::~TaskbarStandIn()
{
    if (shown_ && IsWindow(shown_)) PostMessageW(shown_, kHideStandIn, 0, 0);
}

LRESULT TApplication::AppWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kHideStandIn) {
        if (!(instance_ && instance_->Terminating())) ShowWindow(Hwnd(), SW_HIDE);
        return 0;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (!terminated_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            exitCode_ = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TApplication::Halt(int exitCode)
{
    if (halt_) halt_(exitCode);
    ExitProcess(static_cast<UINT>(exitCode));
}

void TApplication::ShowException(const std::exception_ptr& error) noexcept
{
    // Whatever start-up still holds back comes first: the tray icon's menu works while
    // the box is open.
    if (instance_) instance_->RunFirstPictureWork();
    try {
        const std::wstring text = rtl::ErrorBoxText(MessageOf(error));
        if (instance_ && instance_->errorBox_) {
            instance_->errorBox_(instance_->title_, text);
            return;
        }
        const std::wstring caption = instance_ ? instance_->title_ : std::wstring();
        const TaskbarStandIn standIn(instance_);
        MessageBoxW(instance_ ? instance_->Handle() : nullptr, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
    } catch (...) {
        // Out of memory while reporting an error: the plainest box that needs none.
        MessageBoxW(nullptr, L"Out of memory", nullptr, MB_ICONERROR | MB_OK);
    }
}

}  // namespace win
