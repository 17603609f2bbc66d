// The uninstaller's worker object and its thread: the object may be destroyed while its
// walk is under way, and the walk must never meet the object's members gone.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "do_nothing_actions.h"
#include "scratch_folder.h"
#include "uninstaller_thread.h"
#include "win/handle.h"
#include "win/text_conversion.h"

namespace {

using namespace testing_support;

// What happened, in order, on either thread.
class Trace {
public:
    void Note(const std::string& event)
    {
        const std::lock_guard lock(mutex_);
        events_.push_back(event);
    }
    std::vector<std::string> Events()
    {
        const std::lock_guard lock(mutex_);
        return events_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> events_;
};

// Removal actions whose program run holds until the actions are destroyed, or for half
// a second at most, and which note everything, their own end included.
class HoldingActions final : public DoNothingActions {
public:
    HoldingActions(Trace& trace, HANDLE running, HANDLE destroyed)
        : trace_(trace), running_(running), destroyed_(destroyed)
    {
    }
    ~HoldingActions() override
    {
        trace_.Note("actions destroyed");
        SetEvent(destroyed_);
    }

    tidewipe::Removal RemoveDir(const std::string& path) override
    {
        Note("dir " + path);
        return tidewipe::Removal::Gone;
    }
    tidewipe::Removal RemoveFile(const std::string& path) override
    {
        Note("file " + path);
        return tidewipe::Removal::Gone;
    }
    bool RemoveKey(tidewipe::RootKey, const std::string& keyPath) override { return Note("key " + keyPath); }
    bool RemoveValue(tidewipe::RootKey, const std::string&, const std::string& valueName) override
    {
        return Note("value " + valueName);
    }
    bool UnregisterDLL(const std::string& dllPath) override { return Note("unregister " + dllPath); }
    bool RunAndWait(const std::string& commandLine) override
    {
        Note("run " + commandLine);
        // Taken out first: once the wait is over, the object may be gone already.
        Trace& trace = trace_;
        const HANDLE destroyed = destroyed_;
        SetEvent(running_);
        WaitForSingleObject(destroyed, 500);
        trace.Note("run ended");
        return true;
    }

private:
    bool Note(const std::string& event)
    {
        trace_.Note(event);
        return true;
    }
    Trace& trace_;
    HANDLE running_;
    HANDLE destroyed_;
};

class TidewipeWorker : public ::testing::Test {
protected:
    TidewipeWorker()
    {
        log_ = folder_ / "uninstall.log";
        WriteFile(log_, "CreateFile::C:\\App\\a.exe\r\nExec::un.exe /x\r\n");
    }

    std::unique_ptr<tidewipe::TUninstallerThread> NewWorker()
    {
        return std::make_unique<tidewipe::TUninstallerThread>(
            nullptr, win::AnsiToWide(log_), std::make_unique<HoldingActions>(trace_, running_.get(), destroyed_.get()));
    }

    ScratchFolder folder_;
    std::string log_;
    Trace trace_;
    win::UniqueKernelHandle running_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    win::UniqueKernelHandle destroyed_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

// Destroyed in the middle of its walk, the worker first lets the walk end: its removal
// actions (and the rest of what the walk uses) go only after the last line.
TEST_F(TidewipeWorker, DestroyedWhileItWalksItEndsItsWalkBeforeItsMembersGo)
{
    std::unique_ptr<tidewipe::TUninstallerThread> worker = NewWorker();
    worker->Resume();
    ASSERT_EQ(WaitForSingleObject(running_.get(), 10000), WAIT_OBJECT_0);
    worker.reset();
    EXPECT_EQ(trace_.Events(),
              (std::vector<std::string>{"run un.exe /x", "run ended", "file C:\\App\\a.exe", "actions destroyed"}));
}

// A worker never resumed goes with its object, without walking and without waiting for ever.
TEST_F(TidewipeWorker, AWorkerNeverResumedGoesWithoutWalking)
{
    NewWorker().reset();
    EXPECT_EQ(trace_.Events(), (std::vector<std::string>{"actions destroyed"}));
}

// The worker loads the log at the path that it was handed, whatever the process's own
// arguments are.
TEST_F(TidewipeWorker, WalksTheLogAtThePathItWasHanded)
{
    std::unique_ptr<tidewipe::TUninstallerThread> worker = NewWorker();
    worker->Resume();
    worker->WaitFor();
    EXPECT_EQ(worker->FatalException(), nullptr);
    EXPECT_TRUE(worker->Walked());
    EXPECT_EQ(worker->Progress.load(), 100);
    EXPECT_EQ(trace_.Events(), (std::vector<std::string>{"run un.exe /x", "run ended", "file C:\\App\\a.exe"}));
}

// Removal actions that note, at each file, the progress that the worker has published
// so far: the value after each line, read on the worker's own thread.
class ProgressWatcher final : public DoNothingActions {
public:
    explicit ProgressWatcher(std::vector<int32_t>& seen) : seen_(seen) {}
    void Watch(const std::atomic<int32_t>& progress) { progress_ = &progress; }

    tidewipe::Removal RemoveFile(const std::string&) override
    {
        seen_.push_back(progress_->load());
        return tidewipe::Removal::Gone;
    }

private:
    std::vector<int32_t>& seen_;
    const std::atomic<int32_t>* progress_ = nullptr;
};

// The worker is a thread of its own, which Windows starts with the x87 unit at 53 bits
// of precision; the progress it publishes is still the one formed at 64 bits: after 23
// of 40 lines 58 (57 at 53 bits), after 59 of 200 lines 29 (30 at 53 bits).
TEST_F(TidewipeWorker, PublishesTheSameProgressAsTheMainThreadWouldOnItsOwnThread)
{
    for (const auto& [lines, walked, expected] : {std::tuple{40, 23, 58}, std::tuple{200, 59, 29}}) {
        SCOPED_TRACE(std::to_string(walked) + " of " + std::to_string(lines));
        std::string log;
        for (int line = 0; line < lines; ++line) log += "CreateFile::C:\\App\\" + std::to_string(line) + "\r\n";
        WriteFile(log_, log);
        std::vector<int32_t> seen;
        auto actions = std::make_unique<ProgressWatcher>(seen);
        ProgressWatcher& watcher = *actions;
        tidewipe::TUninstallerThread worker(nullptr, win::AnsiToWide(log_), std::move(actions));
        watcher.Watch(worker.Progress);
        worker.Resume();
        worker.WaitFor();
        ASSERT_EQ(worker.FatalException(), nullptr);
        ASSERT_EQ(seen.size(), static_cast<size_t>(lines));
        // The file of line walked + 1 sees the value published after `walked` lines.
        EXPECT_EQ(seen[static_cast<size_t>(walked)], expected);
        EXPECT_EQ(worker.Progress.load(), 100);
    }
}

}  // namespace
