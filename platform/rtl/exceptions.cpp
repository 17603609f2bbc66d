#include "exceptions.h"

#include <string>

namespace rtl {

std::wstring InOutErrorMessage(int errorCode, std::wstring_view fileName)
{
    switch (errorCode) {
    case 2:
        return L"The specified file was not found";
    case 3:
        return L"Invalid file name - " + std::wstring(fileName);
    case 4:
        return L"Too many open files";
    case 5:
        return L"File access denied";
    case 100:
        return L"Read beyond end of file";
    case 101:
        return L"Disk full";
    case 106:
        return L"Invalid numeric input";
    default:
        return L"I/O error " + std::to_wstring(errorCode);
    }
}

void RaiseInOutError(int errorCode, std::wstring_view fileName)
{
    throw EInOutError(errorCode, InOutErrorMessage(errorCode, fileName));
}

}  // namespace rtl
