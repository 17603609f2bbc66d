// File APIs that pass every call on, except the ones a test makes fail.
#pragma once

#include "win/file_api.h"

namespace testing_support {

// Passes every call to the next API (the system's by default), except the one chosen
// step, which fails with the chosen error code. Steps are the calls that can fail:
// create, read, write, set end, close and replace, counted from 1 in the order they
// happen.
class FaultyFiles final : public win::FileApi {
public:
    FaultyFiles(int failingStep, DWORD errorCode, win::FileApi& next = win::SystemFileApi())
        : next_(next), failingStep_(failingStep), errorCode_(errorCode)
    {
    }

    int Steps() const { return steps_; }
    bool Failed() const { return failed_; }

    HANDLE Create(LPCWSTR name, DWORD access, DWORD share, DWORD disposition) override
    {
        if (Fail()) return INVALID_HANDLE_VALUE;
        return next_.Create(name, access, share, disposition);
    }
    BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* got) override
    {
        return Fail() ? FALSE : next_.Read(file, buffer, size, got);
    }
    BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override
    {
        return Fail() ? FALSE : next_.Write(file, buffer, size, written);
    }
    BOOL SetEnd(HANDLE file) override { return Fail() ? FALSE : next_.SetEnd(file); }
    BOOL Flush(HANDLE file) override { return Fail() ? FALSE : next_.Flush(file); }
    BOOL Close(HANDLE file) override
    {
        // A failed close still releases the handle, as on Windows.
        const bool fail = Fail();
        const BOOL closed = next_.Close(file);
        if (fail) SetLastError(errorCode_);
        return fail ? FALSE : closed;
    }
    BOOL Replace(LPCWSTR from, LPCWSTR to) override { return Fail() ? FALSE : next_.Replace(from, to); }
    BOOL Delete(LPCWSTR name) override { return next_.Delete(name); }
    DWORD Attributes(LPCWSTR name) override { return next_.Attributes(name); }
    BOOL SetAttributes(LPCWSTR name, DWORD attributes) override { return next_.SetAttributes(name, attributes); }

private:
    bool Fail()
    {
        if (++steps_ != failingStep_) return false;
        failed_ = true;
        SetLastError(errorCode_);
        return true;
    }

    win::FileApi& next_;
    int failingStep_;
    DWORD errorCode_;
    int steps_ = 0;
    bool failed_ = false;
};

// The system's file calls in a place that refuses one kind of change, every time:
// creating a file that does not exist yet (a folder where new files may not be
// created), or replacing an existing file (one that another program holds open
// without delete sharing).
class RefusingFiles final : public win::FileApi {
public:
    enum class Refuse { NewFiles, Replace };
    RefusingFiles(Refuse refuse, DWORD errorCode) : refuse_(refuse), errorCode_(errorCode) {}

    HANDLE Create(LPCWSTR name, DWORD access, DWORD share, DWORD disposition) override
    {
        const bool creates = disposition == CREATE_ALWAYS || disposition == CREATE_NEW || disposition == OPEN_ALWAYS;
        if (refuse_ == Refuse::NewFiles && creates && system_.Attributes(name) == INVALID_FILE_ATTRIBUTES) {
            SetLastError(errorCode_);
            return INVALID_HANDLE_VALUE;
        }
        return system_.Create(name, access, share, disposition);
    }
    BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* got) override
    {
        return system_.Read(file, buffer, size, got);
    }
    BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override
    {
        return system_.Write(file, buffer, size, written);
    }
    BOOL SetEnd(HANDLE file) override { return system_.SetEnd(file); }
    BOOL Flush(HANDLE file) override { return system_.Flush(file); }
    BOOL Close(HANDLE file) override { return system_.Close(file); }
    BOOL Replace(LPCWSTR from, LPCWSTR to) override
    {
        if (refuse_ == Refuse::Replace && system_.Attributes(to) != INVALID_FILE_ATTRIBUTES) {
            SetLastError(errorCode_);
            return FALSE;
        }
        return system_.Replace(from, to);
    }
    BOOL Delete(LPCWSTR name) override { return system_.Delete(name); }
    DWORD Attributes(LPCWSTR name) override { return system_.Attributes(name); }
    BOOL SetAttributes(LPCWSTR name, DWORD attributes) override { return system_.SetAttributes(name, attributes); }

private:
    win::FileApi& system_ = win::SystemFileApi();
    Refuse refuse_;
    DWORD errorCode_;
};

}  // namespace testing_support
