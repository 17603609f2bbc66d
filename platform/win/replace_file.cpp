#include "replace_file.h"

namespace win {

namespace {

// The whole content in one call, so that the file never holds part of it as though it
// were all; then the flush, where one is asked for.
ReplaceResult WriteWhole(FileApi& api, HANDLE file, std::string_view content, bool flush)
{
    if (!content.empty()) {
        DWORD written = 0;
        if (!api.Write(file, content.data(), static_cast<DWORD>(content.size()), &written))
            return {ReplaceStep::Write, GetLastError()};
        if (written != content.size()) return {ReplaceStep::Write, ERROR_DISK_FULL};
    }
    if (flush && !api.Flush(file)) return {ReplaceStep::Write, GetLastError()};
    return {};
}

}  // namespace

ReplaceResult ReplaceThroughTemp(FileApi& api, const std::wstring& temp, const std::wstring& target,
                                 std::string_view content, TempFileOptions options)
{
    const HANDLE file = api.Create(temp.c_str(), GENERIC_WRITE, options.share, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return {ReplaceStep::Create, GetLastError()};
    ReplaceResult result;
    bool open = true;
    try {
        result = WriteWhole(api, file, content, options.flush);
        open = false;
        // The handle is gone even when closing fails.
        if (!api.Close(file) && result) result = {ReplaceStep::Close, GetLastError()};
        if (result && !api.Replace(temp.c_str(), target.c_str())) result = {ReplaceStep::Replace, GetLastError()};
    } catch (...) {
        if (open) (void)api.Close(file);  // what was thrown is the failure reported
        (void)api.Delete(temp.c_str());   // one left behind goes before the next write
        throw;
    }
    if (!result) (void)api.Delete(temp.c_str());  // one left behind goes before the next write
    return result;
}

}  // namespace win
