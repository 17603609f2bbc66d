// The event loop of the program's main thread: it takes the thread's messages and
// dispatches them until it is told to end, and then keeps the exit code that the
// quit message carried.
#pragma once

#include <windows.h>

namespace win {

class EventLoop {
public:
    // Waits for and handles one message; IsDialogMessageW for the given window first.
    // False once the loop has ended.
    bool HandleMessage(HWND dialog = nullptr);
    // Handles the messages that wait, without waiting for more.
    void ProcessMessages();

    // Asks for the end: the quit message is posted, and the loop ends when it comes.
    void Terminate() noexcept;
    bool Terminated() const noexcept { return terminated_; }
    // From the moment the end is asked for, its quit message perhaps still queued.
    bool Terminating() const noexcept { return terminating_ || terminated_; }
    // The quit message's code once the loop has ended (0 when the wait for a message failed).
    int ExitCode() const noexcept { return exitCode_; }

private:
    bool terminated_ = false;
    bool terminating_ = false;
    int exitCode_ = 0;
};

}  // namespace win
