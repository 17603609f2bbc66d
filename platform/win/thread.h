// TThread: a thread whose body is the virtual Execute. It is always created
// suspended, so Execute never runs before the derived object is complete: its owner
// resumes it once it is. Every exception that leaves Execute is caught and kept in the
// object, never shown. The object outlives its thread: destroying it joins the thread
// (a thread never resumed ends without running Execute, a resumed one is waited for).
// The base destructor joins only after the derived members are gone, so a derived
// class whose Execute uses members of its own joins in its own destructor.
#pragma once

#include <windows.h>

#include <atomic>
#include <exception>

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
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Both raise EThread "Thread Error: <system text> (<code>)" on failure.
    void SetPriority(TThreadPriority priority);
    void Resume();

    // Waits until the thread has ended.
    void WaitFor() const noexcept { WaitForSingleObject(handle_.get(), INFINITE); }

    // True once Execute has returned or raised; then FatalException may be read.
    bool Finished() const noexcept { return finished_.load(std::memory_order_acquire); }
    std::exception_ptr FatalException() const noexcept { return Finished() ? fatalException_ : nullptr; }
    HANDLE Handle() const noexcept { return handle_.get(); }

protected:
    // Creates the thread suspended. Raises EThread "Thread creation error: <system
    // text>" when the system refuses.
    TThread();

    virtual void Execute() = 0;

    // Ends the thread's use of the object: a thread never resumed ends without running
    // Execute, a resumed one is waited for. Called again, it returns at once.
    void Join() noexcept;

private:
    static DWORD WINAPI ThreadProc(LPVOID self) noexcept;
    [[noreturn]] static void RaiseThreadError();

    UniqueKernelHandle handle_;
    std::atomic<bool> started_{false};
    std::atomic<bool> cancelled_{false};  // destroyed before it ever ran
    std::atomic<bool> finished_{false};
    std::exception_ptr fatalException_;
};

}  // namespace win
