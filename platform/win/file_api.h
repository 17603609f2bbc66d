// The file calls that the table files make, behind one seam: the system's own by
// default, or a stand-in that tests use to make any chosen step fail. Each says by its
// result whether it worked, as the system's call does.
#pragma once

#include <windows.h>

namespace win {

class FileApi {
public:
    virtual ~FileApi() = default;
    [[nodiscard]] virtual HANDLE Create(LPCWSTR name, DWORD access, DWORD share, DWORD disposition) = 0;
    [[nodiscard]] virtual BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* got) = 0;
    [[nodiscard]] virtual BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) = 0;
    [[nodiscard]] virtual BOOL SetEnd(HANDLE file) = 0;  // the file ends at its current position
    [[nodiscard]] virtual BOOL Flush(HANDLE file) = 0;   // what was written reaches the disk
    [[nodiscard]] virtual BOOL Close(HANDLE file) = 0;
    [[nodiscard]] virtual BOOL Replace(LPCWSTR from, LPCWSTR to) = 0;  // moves from over to in one step
    [[nodiscard]] virtual BOOL Delete(LPCWSTR name) = 0;
    [[nodiscard]] virtual DWORD Attributes(LPCWSTR name) = 0;
    [[nodiscard]] virtual BOOL SetAttributes(LPCWSTR name, DWORD attributes) = 0;
};

// The system's file calls.
FileApi& SystemFileApi() noexcept;

}  // namespace win
