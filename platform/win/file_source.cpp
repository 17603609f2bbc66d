#include "file_source.h"

namespace win {

size_t FileSource::Read(char* buffer, size_t size)
{
    DWORD got = 0;
    if (!api_.Read(file_, buffer, static_cast<DWORD>(size), &got)) throw readError_(GetLastError());
    return got;
}

}  // namespace win
