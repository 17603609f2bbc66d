#include "file_api.h"

namespace win {

namespace {

class SystemFiles final : public FileApi {
public:
    HANDLE Create(LPCWSTR name, DWORD access, DWORD share, DWORD disposition) override
    {
        return CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    BOOL Read(HANDLE file, void* buffer, DWORD size, DWORD* got) override
    {
        return ReadFile(file, buffer, size, got, nullptr);
    }
    BOOL Write(HANDLE file, const void* buffer, DWORD size, DWORD* written) override
    {
        return WriteFile(file, buffer, size, written, nullptr);
    }
    BOOL SetEnd(HANDLE file) override { return SetEndOfFile(file); }
    BOOL Flush(HANDLE file) override { return FlushFileBuffers(file); }
    BOOL Close(HANDLE file) override { return CloseHandle(file); }
    BOOL Replace(LPCWSTR from, LPCWSTR to) override
    {
        return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    BOOL Delete(LPCWSTR name) override { return DeleteFileW(name); }
    DWORD Attributes(LPCWSTR name) override { return GetFileAttributesW(name); }
    BOOL SetAttributes(LPCWSTR name, DWORD attributes) override { return SetFileAttributesW(name, attributes); }
};

}  // namespace

FileApi& SystemFileApi() noexcept
{
    static SystemFiles files;
    return files;
}

}  // namespace win
