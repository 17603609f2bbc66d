#include "application.h"

#include <objbase.h>

#include <stdexcept>
#include <utility>

#include "class_name.h"
#include "default_title.h"
#include "error_box.h"
#include "form.h"
#include "process_paths.h"
#include "taskbar_stand_in.h"

namespace win {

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

LRESULT TApplication::AppWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (TaskbarStandIn::HandleMessage(Hwnd(), message)) return 0;
    return Window::HandleMessage(message, wParam, lParam);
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

void TApplication::AdoptForm(std::unique_ptr<TForm> form)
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

bool TApplication::AnyFormVisible() const noexcept
{
    for (const auto& form : forms_)
        if (form->Visible()) return true;
    return false;
}

void TApplication::FormShown(const TForm& form)
{
    if (&form == mainForm_) firstPicture_.Run();
}

HWND TApplication::DialogKeysWindow() const noexcept
{
    return mainForm_ && mainForm_->HasHandle() && mainForm_->TakesDialogKeys() ? mainForm_->Hwnd() : nullptr;
}

int TApplication::Run()
{
    firstPicture_.Run();
    while (loop_.HandleMessage(DialogKeysWindow())) {
    }
    if (quickEnd_) EndQuickly(loop_.ExitCode());
    return loop_.ExitCode();
}

void TApplication::Halt(int exitCode)
{
    if (seams_.halt) seams_.halt(exitCode);
    ExitProcess(static_cast<UINT>(exitCode));
}

void TApplication::EndQuickly(int exitCode)
{
    if (seams_.halt) seams_.halt(exitCode);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
    ExitProcess(static_cast<UINT>(exitCode));  // only when the system refused the above
}

void TApplication::ShowException(const std::exception_ptr& error) noexcept
{
    // Whatever start-up still holds back comes first: the tray icon's menu works while
    // the box is open.
    if (instance_) instance_->firstPicture_.Run();
    try {
        const std::wstring text = ErrorBoxTextOf(error);
        if (instance_ && instance_->seams_.errorBox) {
            instance_->seams_.errorBox(instance_->title_, text);
            return;
        }
        const std::wstring caption = instance_ ? instance_->title_ : std::wstring();
        const TaskbarStandIn standIn(instance_);
        ShowErrorBox(instance_ ? instance_->Handle() : nullptr, caption, text);
    } catch (...) {
        // Out of memory while reporting an error: the plainest box that needs none.
        ShowOutOfMemoryBox();
    }
}

}  // namespace win
