// The bytes of an open file, read through the file API for a line reader. A read that
// fails raises the I/O error that the file's owner makes of the system's error code,
// so that each kind of file keeps its own messages.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>

#include "file_api.h"
#include "rtl/exceptions.h"
#include "rtl/text_reader.h"

namespace win {

class FileSource final : public rtl::ByteSource {
public:
    using ReadError = std::function<rtl::EInOutError(DWORD errorCode)>;

    // The file stays the caller's: the source neither closes it nor outlives it.
    FileSource(FileApi& api, HANDLE file, ReadError readError)
        : api_(api), file_(file), readError_(std::move(readError))
    {
    }

    size_t Read(char* buffer, size_t size) override;

private:
    FileApi& api_;
    HANDLE file_;
    ReadError readError_;
};

}  // namespace win
