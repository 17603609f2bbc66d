#include "text_file.h"

#include <windows.h>

#include "ansi.h"
#include "rtl/exceptions.h"

namespace win {

class TextFile::Source : public rtl::ByteSource {
public:
    Source(HANDLE handle, std::wstring name) : handle_(handle), name_(std::move(name)) {}
    size_t Read(char* buffer, size_t size) override
    {
        DWORD got = 0;
        if (!ReadFile(handle_, buffer, static_cast<DWORD>(size), &got, nullptr)) RaiseLastFileError(name_);
        return got;
    }

private:
    HANDLE handle_;
    std::wstring name_;
};

void RaiseLastFileError(const std::wstring& name)
{
    rtl::RaiseInOutError(static_cast<int>(GetLastError()), name);
}

TextFile::TextFile(UniqueFile handle, std::wstring name) : handle_(std::move(handle)), name_(std::move(name)) {}
TextFile::TextFile(TextFile&& other) noexcept = default;
TextFile& TextFile::operator=(TextFile&& other) noexcept = default;
TextFile::~TextFile() = default;

TextFile TextFile::OpenRead(const std::wstring& name)
{
    UniqueFile h(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) RaiseLastFileError(name);
    TextFile file(std::move(h), name);
    file.source_ = std::make_unique<Source>(file.handle_.get(), file.name_);
    file.reader_ = std::make_unique<rtl::TextReader>(*file.source_);
    return file;
}

TextFile TextFile::OpenWrite(const std::wstring& name)
{
    // Windows refuses to overwrite a read-only file; check it here so that the same
    // refusal holds wherever the rights are not enforced.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        rtl::RaiseInOutError(ERROR_ACCESS_DENIED, name);
    UniqueFile h(CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) RaiseLastFileError(name);
    return TextFile(std::move(h), name);
}

bool TextFile::Eof()
{
    return !reader_ || reader_->Eof();
}

std::string TextFile::ReadLineBytes()
{
    return reader_ ? reader_->ReadLine() : std::string();
}

std::wstring TextFile::ReadLine()
{
    return AnsiToWide(ReadLineBytes());
}

void TextFile::WriteLine(std::wstring_view text)
{
    std::string bytes = WideToAnsi(text);
    bytes += "\r\n";
    DWORD written = 0;
    if (!WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        RaiseLastFileError(name_);
    if (written != bytes.size()) rtl::RaiseInOutError(ERROR_DISK_FULL, name_);
}

void TextFile::Close()
{
    if (!handle_) return;
    reader_.reset();
    source_.reset();
    HANDLE h = handle_.release();
    if (!CloseHandle(h)) RaiseLastFileError(name_);
}

}  // namespace win
