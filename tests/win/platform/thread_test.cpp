// TThread: what leaves Execute, the priority, and a thread that only runs once resumed.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "rtl/exceptions.h"
#include "win/thread.h"

namespace {

class ThrowingThread : public win::TThread {
public:
    DWORD priorityInside = 0;

protected:
    void Execute() override
    {
        priorityInside = static_cast<DWORD>(GetThreadPriority(GetCurrentThread()));
        throw rtl::Exception(L"failed inside");
    }
};

TEST(TThread, KeepsWhatLeftExecuteAndRunsAtTheSetPriority)
{
    ThrowingThread thread;
    EXPECT_FALSE(thread.Finished());
    thread.SetPriority(win::TThreadPriority::tpLower);
    thread.Resume();
    thread.WaitFor();
    ASSERT_TRUE(thread.Finished());
    EXPECT_EQ(static_cast<int>(thread.priorityInside), THREAD_PRIORITY_BELOW_NORMAL);
    ASSERT_TRUE(thread.FatalException());
    try {
        std::rethrow_exception(thread.FatalException());
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), L"failed inside");
    }
}

TEST(TThread, AThreadNeverResumedEndsWithItsObjectWithoutRunning)
{
    std::atomic<int> runs{0};
    class CountingThread : public win::TThread {
    public:
        explicit CountingThread(std::atomic<int>& runs) : runs_(runs) {}

    protected:
        void Execute() override { ++runs_; }

    private:
        std::atomic<int>& runs_;
    };
    {
        CountingThread thread(runs);
    }
    EXPECT_EQ(runs.load(), 0);
    {
        CountingThread thread(runs);
        thread.Resume();
        thread.WaitFor();
    }
    EXPECT_EQ(runs.load(), 1);
}

// Execute never runs before the derived object is built: the thread waits, suspended,
// until its owner resumes it.
TEST(TThread, WaitsSuspendedUntilItsOwnerResumesIt)
{
    class Built : public win::TThread {
    public:
        Built() { built = true; }
        std::atomic<bool> built{false};
        bool builtWhenRun = false;

    protected:
        void Execute() override { builtWhenRun = built.load(); }
    };
    Built thread;
    // The suspend count of a thread that waits to be resumed is 1; put back at once.
    const DWORD suspended = SuspendThread(thread.Handle());
    ResumeThread(thread.Handle());
    EXPECT_EQ(suspended, 1u);
    EXPECT_FALSE(thread.Finished());
    thread.Resume();
    thread.WaitFor();
    EXPECT_TRUE(thread.builtWhenRun);
}

}  // namespace
