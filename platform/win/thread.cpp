#include "thread.h"

#include <string>

#include "system_error.h"

namespace win {

namespace {

int SystemPriority(TThreadPriority priority)
{
    switch (priority) {
    case TThreadPriority::tpLower:
        return THREAD_PRIORITY_BELOW_NORMAL;
    }
    return THREAD_PRIORITY_NORMAL;
}

}  // namespace

TThread::TThread(std::function<void()> execute) : execute_(std::move(execute))
{
    DWORD id = 0;
    handle_.reset(CreateThread(nullptr, 0, &TThread::ThreadProc, this, CREATE_SUSPENDED, &id));
    if (!handle_) throw EThread(L"Thread creation error: " + SystemErrorText(GetLastError()));
}

TThread::~TThread()
{
    if (!handle_) return;
    if (!started_.exchange(true)) {
        // Never resumed: let it run only to its end, without the body.
        cancelled_.store(true);
        ResumeThread(handle_.get());
    }
    WaitForSingleObject(handle_.get(), INFINITE);
}

void TThread::RaiseThreadError()
{
    const DWORD code = GetLastError();
    throw EThread(L"Thread Error: " + SystemErrorText(code) + L" (" + std::to_wstring(code) + L")");
}

void TThread::SetPriority(TThreadPriority priority)
{
    if (!SetThreadPriority(handle_.get(), SystemPriority(priority))) RaiseThreadError();
}

void TThread::Resume()
{
    started_.store(true);
    if (ResumeThread(handle_.get()) == static_cast<DWORD>(-1)) RaiseThreadError();
}

DWORD WINAPI TThread::ThreadProc(LPVOID parameter) noexcept
{
    auto* self = static_cast<TThread*>(parameter);
    if (!self->cancelled_.load()) {
        try {
            self->execute_();
        } catch (...) {
            self->fatalException_ = std::current_exception();
        }
    }
    self->finished_.store(true, std::memory_order_release);
    return 0;
}

}  // namespace win
