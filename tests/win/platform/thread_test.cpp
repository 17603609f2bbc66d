// TThread: what leaves the body, the priority, a thread that only runs once resumed, and
// an owner whose members outlive the body that uses them.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "win/handle.h"
#include "win/thread.h"

namespace {

TEST(TThread, KeepsWhatLeftTheBodyAndRunsAtTheSetPriority)
{
    std::atomic<int> priorityInside{0};
    win::TThread thread([&priorityInside] {
        priorityInside = GetThreadPriority(GetCurrentThread());
        throw rtl::Exception(L"failed inside");
    });
    EXPECT_FALSE(thread.Finished());
    thread.SetPriority(win::TThreadPriority::tpLower);
    thread.Resume();
    thread.WaitFor();
    ASSERT_TRUE(thread.Finished());
    EXPECT_EQ(priorityInside.load(), THREAD_PRIORITY_BELOW_NORMAL);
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
    {
        const win::TThread thread([&runs] { ++runs; });
    }
    EXPECT_EQ(runs.load(), 0);
    {
        win::TThread thread([&runs] { ++runs; });
        thread.Resume();
        thread.WaitFor();
    }
    EXPECT_EQ(runs.load(), 1);
}

// The body never runs before its owner is built: the thread waits, suspended, until
// its owner resumes it.
TEST(TThread, WaitsSuspendedUntilItsOwnerResumesIt)
{
    struct Owner {
        Owner() { built = true; }
        std::atomic<bool> built{false};
        bool builtWhenRun = false;
        win::TThread thread{[this] { builtWhenRun = built.load(); }};
    };
    Owner owner;
    // The suspend count of a thread that waits to be resumed is 1; put back at once.
    const DWORD suspended = SuspendThread(owner.thread.Handle());
    ResumeThread(owner.thread.Handle());
    EXPECT_EQ(suspended, 1u);
    EXPECT_FALSE(owner.thread.Finished());
    owner.thread.Resume();
    owner.thread.WaitFor();
    EXPECT_TRUE(owner.builtWhenRun);
}

// An owner destroyed while its body runs, with no destructor of its own: the thread,
// declared after the members that the body uses, waits for the body before they go.
// The body goes on only once the owner has begun to go (a last member tells it so).
TEST(TThread, AnOwnerGoesOnlyAfterTheBodyThatUsesItsMembers)
{
    std::vector<std::string> trace;
    const win::UniqueKernelHandle going(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    struct Member {
        std::vector<std::string>& trace;
        ~Member() { trace.emplace_back("member gone"); }
    };
    struct Going {
        HANDLE event;
        ~Going() { SetEvent(event); }
    };
    struct Owner {
        Member member;
        HANDLE going;
        win::TThread thread{[this] {
            WaitForSingleObject(going, INFINITE);
            member.trace.emplace_back("body ended");
        }};
        Going tell{going};  // goes first
    };
    {
        Owner owner{{trace}, going.get()};
        owner.thread.Resume();
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"body ended", "member gone"}));
}

}  // namespace
