#include "string_list_file.h"

#include <windows.h>

#include "file_source.h"
#include "handle.h"
#include "system_error.h"

namespace win {

namespace {

rtl::EInOutError FileError(const std::wstring& what, DWORD code, const std::wstring& fileName)
{
    return rtl::EInOutError(static_cast<int>(code), what + L" \"" + fileName + L"\". " + SystemErrorText(code));
}

}  // namespace

rtl::TextEncoding LoadFromFile(rtl::TStringList& list, const std::wstring& fileName)
{
    const UniqueFile file(CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD code = GetLastError();
        throw FileError(L"Cannot open file", code, fileName);
    }
    FileSource source(SystemFileApi(), file.get(),
                      [&](DWORD code) { return FileError(L"Cannot read file", code, fileName); });
    rtl::ByteOrderMarkSkipper text(source);
    list.Clear();
    rtl::AddLines(text, list);
    return text.Encoding();
}

}  // namespace win
