#include "string_list_file.h"

#include <windows.h>

#include "ansi.h"
#include "handle.h"
#include "system_error.h"

namespace win {

namespace {

[[noreturn]] void RaiseFileError(const std::wstring& what, const std::string& fileName)
{
    const DWORD code = GetLastError();
    throw rtl::EInOutError(static_cast<int>(code),
                           what + L" \"" + AnsiToWide(fileName) + L"\". " + SystemErrorText(code));
}

class FileSource : public rtl::ByteSource {
public:
    FileSource(HANDLE file, const std::string& name) : file_(file), name_(name) {}
    size_t Read(char* buffer, size_t size) override
    {
        DWORD got = 0;
        if (!ReadFile(file_, buffer, static_cast<DWORD>(size), &got, nullptr))
            RaiseFileError(L"Cannot read file", name_);
        return got;
    }

private:
    HANDLE file_;
    const std::string& name_;
};

}  // namespace

void LoadFromFile(rtl::TStringList& list, const std::string& fileName)
{
    const UniqueFile file(CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) RaiseFileError(L"Cannot open file", fileName);
    FileSource source(file.get(), fileName);
    list.Clear();
    AddLines(source, list);
}

}  // namespace win
