// The application object: the hidden application window that owns the forms, the
// default title, the forms it creates and destroys, the event loop it runs, and the
// one catch that shows an escaping exception in the error box and lets the program
// go on.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "application_seams.h"
#include "event_loop.h"
#include "first_picture.h"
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
            AdoptForm(std::move(form));
        } catch (...) {
            reference = nullptr;
            FormFailed(std::current_exception());
        }
    }
    TForm* MainForm() const noexcept { return mainForm_; }
    bool AnyFormVisible() const noexcept;

    // Whether the program has a taskbar button, with the program's icon: its main form
    // carries it, and while a message box is the program's only window the application
    // window stands in for it (taskbar_stand_in.h). Off by default: the forms then show
    // no button at all. Set before the main form is created.
    void SetTaskbarButton(bool shown) noexcept { taskbarButton_ = shown; }
    bool TaskbarButton() const noexcept { return taskbarButton_; }

    // The work that waits for the program's first picture (first_picture.h).
    FirstPictureWork& FirstPicture() noexcept { return firstPicture_; }
    // Called by a form once it is shown and painted.
    void FormShown(const TForm& form);

    // The program's run: the event loop (event_loop.h) until Terminate, the first
    // picture's work that still waits run as it starts. A main form with a dialog frame
    // takes the dialog keys through the dialog manager (Tab and Shift+Tab move the
    // focus, Alt with an access key presses its button). Then the end: by default Run
    // returns the exit code, and the forms go with the application object, one by one,
    // their notification-area icons with them; with the quick end, Run ends the process.
    int Run();
    // The quick end, for a program with no notification-area icon: the process ends
    // where every thread stands, its windows with it. Destroyed one by one, each window
    // that was on the screen would first be taken off it, and where windows are managed
    // the system waits for the window manager's answer (about 2 s under Wine, after the
    // last thing the user saw); a worker still at work ends where it is, and no library's
    // clean-up runs after it, which could wait for ever on a lock that it held. Set
    // before Run.
    void SetQuickEnd(bool quick) noexcept { quickEnd_ = quick; }
    void Terminate() noexcept { loop_.Terminate(); }
    bool Terminated() const noexcept { return loop_.Terminated(); }
    // From the moment the program is told to end: forms show no window from then on.
    bool Terminating() const noexcept { return loop_.Terminating(); }
    void ProcessMessages() { loop_.ProcessMessages(); }
    bool HandleMessage(HWND dialog = nullptr) { return loop_.HandleMessage(dialog); }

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
    // The error box (error_box.h), with the title as its caption, after the first
    // picture's work that still waits.
    static void ShowException(const std::exception_ptr& error) noexcept;

    // Seams for in-process tests (application_seams.h).
    void SetErrorBoxHandler(ErrorBoxHandler handler) { seams_.errorBox = std::move(handler); }
    void SetHaltHandler(HaltHandler handler) { seams_.halt = std::move(handler); }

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

    void AdoptForm(std::unique_ptr<TForm> form);
    // The window whose dialog keys the dialog manager takes: the main form's when it has
    // a dialog frame, else none.
    HWND DialogKeysWindow() const noexcept;
    // The quick end (SetQuickEnd): the halt seam first, then the process ends at once.
    [[noreturn]] void EndQuickly(int exitCode);
    // The error box for a form that could not be made, then the end of the program.
    void FormFailed(const std::exception_ptr& error) noexcept;

    static TApplication* instance_;
    std::wstring classNamePrefix_;
    std::wstring title_;
    AppWindow window_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    TForm* activeForm_ = nullptr;
    EventLoop loop_;
    bool comInitialized_ = false;
    bool taskbarButton_ = false;
    bool quickEnd_ = false;
    FirstPictureWork firstPicture_;
    ApplicationSeams seams_;
};

}  // namespace win
