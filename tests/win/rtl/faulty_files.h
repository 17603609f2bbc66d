// A file API that passes every call to the system's, except the one chosen step,
// which fails with the chosen error code. Steps are the calls that can fail:
// create, read, write, close and replace, counted from 1 in the order they happen.
#pragma once

#include "win/file_api.h"

namespace testing_support {

class FaultyFiles final : public win::FileApi {
public:
    FaultyFiles(int failingStep, DWORD errorCode) : failingStep_(failingStep), errorCode_(errorCode) {}

    int Steps() const { return steps_; }
    bool Failed() const { return failed_; }

    HANDLE Create(LPCWSTR name, DWORD access, DWORD share, DWORD disposition) override
    {
        if (Fail()) return INVALID_HANDLE_VALUE;
        return system_.Create(name, access, share, disposition);
    }
    BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* got) override
    {
        return Fail() ? FALSE : system_.Read(file, buffer, size, got);
    }
    BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override
    {
        return Fail() ? FALSE : system_.Write(file, buffer, size, written);
    }
    BOOL Close(HANDLE file) override
    {
        // A failed close still releases the handle, as on Windows.
        const bool fail = Fail();
        const BOOL closed = system_.Close(file);
        if (fail) SetLastError(errorCode_);
        return fail ? FALSE : closed;
    }
    BOOL Replace(LPCWSTR from, LPCWSTR to) override { return Fail() ? FALSE : system_.Replace(from, to); }
    BOOL Delete(LPCWSTR name) override { return system_.Delete(name); }
    DWORD Attributes(LPCWSTR name) override { return system_.Attributes(name); }

private:
    bool Fail()
    {
        if (++steps_ != failingStep_) return false;
        failed_ = true;
        SetLastError(errorCode_);
        return true;
    }

    win::FileApi& system_ = win::SystemFileApi();
    int failingStep_;
    DWORD errorCode_;
    int steps_ = 0;
    bool failed_ = false;
};

}  // namespace testing_support
