// TThread: a thread of its own that runs a body, in the manner of std::jthread: an
// owner holds it as a member, declared after everything that the body uses, and
// destroying it joins the thread, so no owner has to remember to. It is always created
// suspended, so the body never runs before its owner is complete: the owner resumes it
// once it is. Every exception that leaves the body is caught and kept, never shown.
// Destroyed, a thread never resumed ends without running the body, and a resumed one is
// waited for; declared last, the thread goes first, before the members its body uses.
#pragma once

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>

#include "handle.h"
#include "rtl/exceptions.h"

namespace win {

class EThread : public rtl::Exception {
public:
    using Exception::Exception;
};

// The steps of priority that the programs use: one below normal.
enum class TThreadPriority { tpLower };

class TThread {
public:
    // Creates the thread suspended, to run the body once resumed. Raises EThread
    // "Thread creation error: <system text>" when the system refuses.
    explicit TThread(std::function<void()> execute);
    // Joins: a thread never resumed ends without running the body, a resumed one is
    // waited for.
    ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Both raise EThread "Thread Error: <system text> (<code>)" on failure.
    void SetPriority(TThreadPriority priority);
    void Resume();

    // Waits until the thread has ended.
    void WaitFor() const noexcept { WaitForSingleObject(handle_.get(), INFINITE); }

    // True once the body has returned or raised; then FatalException may be read.
    bool Finished() const noexcept { return finished_.load(std::memory_order_acquire); }
    std::exception_ptr FatalException() const noexcept { return Finished() ? fatalException_ : nullptr; }
    HANDLE Handle() const noexcept { return handle_.get(); }

private:
    static DWORD WINAPI ThreadProc(LPVOID self) noexcept;
    [[noreturn]] static void RaiseThreadError();

    std::function<void()> execute_;
    UniqueKernelHandle handle_;
    std::atomic<bool> started_{false};
    std::atomic<bool> cancelled_{false};  // destroyed before it ever ran
    std::atomic<bool> finished_{false};
    std::exception_ptr fatalException_;
};

}  // namespace win
