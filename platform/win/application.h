// The application object: the hidden application window that owns the forms, the
// default title, the forms it creates and destroys, the event loop, and the one catch
// that shows an escaping exception in the error box and lets the program go on.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "window.h"

namespace win {

class TForm;

class TApplication {
public:
    // Becomes the process's application; there is only one at a time. The program names
    // its window classes: each is the prefix followed by the platform's kind of window.
    explicit TApplication(std::wstring classNamePrefix = {});
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication& Instance();
    static TApplication* Current() noexcept { return instance_; }  // null when there is none

    // COM for the picture decoders, the application window. (The common controls are
    // registered as the first of the system's controls is made.)
    void Initialize();

    // The program file's name up to its first dot, the rest in lower case.
    const std::wstring& Title() const noexcept { return title_; }
    // Replaces the title: the error box's caption and the application window's text.
    void SetTitle(std::wstring title);
    HWND Handle() const noexcept { return window_.Hwnd(); }

    // The name of the window class of a kind ("Form", "Dialog", "Label", "Timer", ...):
    // the current application's prefix, then the kind (the kind alone without one).
    static std::wstring WindowClassName(std::wstring_view kind);

    // Creates a form. The reference is set before the form's creation handler runs;
    // the first form created becomes the main form, whose closing ends the program.
    // A form that cannot be made (a window of it or of one of its components fails,
    // as it is built or as it is first shown) is shown in the error box, let go, and
    // the program ends in order with exit code 0: Run returns at once, and the forms
    // made before it go as at any end, their notification-area icons with them.
    template <class F>
    void CreateForm(F*& reference)
    {
        try {
            auto form = std::make_unique<F>();
            reference = form.get();
            AddForm(std::move(form));
        } catch (...) {
            reference = nullptr;
            FormFailed(std::current_exception());
        }
    }
    TForm* MainForm() const noexcept { return mainForm_; }

    // Whether the program has a taskbar button, with the program's icon: its main form
    // carries it, and while a message box is the program's only window the application
    // window, empty and of no size, carries it under the title. Off by default: the
    // forms then show no button at all. Set before the main form is created.
    void SetTaskbarButton(bool shown) noexcept { taskbarButton_ = shown; }
    bool TaskbarButton() const noexcept { return taskbarButton_; }

    // Shows the application window on the taskbar for as long as it lives, when the
    // program has a taskbar button and none of its forms is visible. It is taken off
    // again once the event loop comes back to it, unless the program is ending by then:
    // taking a window off the screen waits for the window manager's answer (about 2 s
    // under Wine with managed windows), which a program that ends need not pay.
    class TaskbarStandIn {
    public:
        explicit TaskbarStandIn(TApplication* app) noexcept;
        ~TaskbarStandIn();
        TaskbarStandIn(const TaskbarStandIn&) = delete;
        TaskbarStandIn& operator=(const TaskbarStandIn&) = delete;

    private:
        HWND shown_ = nullptr;
    };

    // Start-up work that waits for the program's first picture: it runs right after the
    // main form is first shown and painted, before an error box that comes sooner (so
    // that what it sets up serves the user while the box is open), and at the latest as
    // the event loop starts. Work given once the picture is shown runs at once, in the
    // caller's stead. The owner takes back its work that has not run yet when it goes.
    void AfterFirstPicture(const void* owner, std::function<void()> work);
    void CancelFirstPictureWork(const void* owner) noexcept;
    // Called by a form once it is shown and painted.
    void FormShown(const TForm& form);

    // The event loop, until Terminate; returns the exit code.
    int Run();
    void Terminate() noexcept;
    bool Terminated() const noexcept { return terminated_; }
    // From the moment the program is told to end: forms show no window from then on.
    bool Terminating() const noexcept { return terminating_ || terminated_; }
    void ProcessMessages();
    // Waits for and handles one message; IsDialogMessageW for the given window first.
    // False once the program is told to end.
    bool HandleMessage(HWND dialog = nullptr);

    // Ends the process at once with the exit code; nothing after it runs.
    [[noreturn]] void Halt(int exitCode);

    // The one catch: every handler the window system invokes runs inside it.
    template <class Fn>
    static void Guard(Fn&& fn) noexcept
    {
        try {
            fn();
        } catch (...) {
            ShowException(std::current_exception());
        }
    }
    // The error box: the title as caption, the message (with its "." rule), a stop
    // icon and one OK button.
    static void ShowException(const std::exception_ptr& error) noexcept;

    // Seams for in-process tests: where the error box and the process end go.
    using ErrorBoxHandler = std::function<void(const std::wstring& caption, const std::wstring& text)>;
    void SetErrorBoxHandler(ErrorBoxHandler handler) { errorBox_ = std::move(handler); }
    using HaltHandler = std::function<void(int exitCode)>;  // must not return normally
    void SetHaltHandler(HaltHandler handler) { halt_ = std::move(handler); }

    // The program's active form. A form reports its activation only when the focus
    // comes to it from no form or from another form of the program.
    TForm* ActiveForm() const noexcept { return activeForm_; }
    void SetActiveForm(TForm* form) noexcept { activeForm_ = form; }
    void FormDestroyed(TForm& form) noexcept;

private:
    class AppWindow : public Window {
    public:
        void Create(const std::wstring& className, const std::wstring& title);
        void Destroy() noexcept { DestroyHandle(); }

    protected:
        LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    };

    void AddForm(std::unique_ptr<TForm> form);
    // The error box for a form that could not be made, then the end of the program.
    void FormFailed(const std::exception_ptr& error) noexcept;
    void RunFirstPictureWork() noexcept;

    struct FirstPictureWork {
        const void* owner;
        std::function<void()> work;
    };

    static TApplication* instance_;
    std::wstring classNamePrefix_;
    std::wstring title_;
    AppWindow window_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    bool terminated_ = false;
    bool terminating_ = false;  // the end is asked for; its quit message may still be queued
    bool comInitialized_ = false;
    bool taskbarButton_ = false;
    bool firstPictureShown_ = false;
    std::vector<FirstPictureWork> firstPictureWork_;
    int exitCode_ = 0;
    ErrorBoxHandler errorBox_;
    HaltHandler halt_;
};

}  // namespace win
