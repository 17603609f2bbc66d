#include "text_file.h"

#include <windows.h>

#include <utility>

#include "file_source.h"
#include "rtl/exceptions.h"
#include "text_conversion.h"

namespace win {

namespace {

// The byte order marks of UTF-16, little and big endian.
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

bool HasByteAbove127(std::string_view bytes) noexcept
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) return true;
    return false;
}

}  // namespace

void RaiseLastFileError(const std::wstring& name)
{
    rtl::RaiseInOutError(static_cast<int>(GetLastError()), name);
}

TextFile::TextFile(FileApi& api, HANDLE handle, std::wstring name) : api_(&api), handle_(handle), name_(std::move(name))
{
}

TextFile::TextFile(TextFile&& other) noexcept
    : api_(other.api_),
      handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)),
      name_(std::move(other.name_)),
      source_(std::move(other.source_)),
      unmarked_(std::move(other.unmarked_)),
      reader_(std::move(other.reader_)),
      firstLineRead_(other.firstLineRead_),
      unmarkedUtf8_(other.unmarkedUtf8_)
{
}

TextFile& TextFile::operator=(TextFile&& other) noexcept
{
    if (this != &other) {
        CloseQuietly();
        api_ = other.api_;
        handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        name_ = std::move(other.name_);
        source_ = std::move(other.source_);
        unmarked_ = std::move(other.unmarked_);
        reader_ = std::move(other.reader_);
        firstLineRead_ = other.firstLineRead_;
        unmarkedUtf8_ = other.unmarkedUtf8_;
    }
    return *this;
}

TextFile::~TextFile()
{
    CloseQuietly();
}

void TextFile::CloseQuietly() noexcept
{
    reader_.reset();
    unmarked_.reset();
    source_.reset();
    // Quietly: an error already on its way, or a destructor, has no use for a second one.
    if (handle_ != INVALID_HANDLE_VALUE) (void)api_->Close(std::exchange(handle_, INVALID_HANDLE_VALUE));
}

TextFile TextFile::OpenRead(const std::wstring& name, FileApi& api)
{
    HANDLE h = api.Create(name.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) RaiseLastFileError(name);
    TextFile file(api, h, name);
    file.source_ = std::make_unique<FileSource>(api, h, [name](DWORD code) {
        return rtl::EInOutError(static_cast<int>(code), rtl::InOutErrorMessage(static_cast<int>(code), name));
    });
    file.unmarked_ = std::make_unique<rtl::ByteOrderMarkSkipper>(*file.source_);
    file.reader_ = std::make_unique<rtl::TextReader>(*file.unmarked_);
    return file;
}

TextFile TextFile::OpenWrite(const std::wstring& name, FileApi& api)
{
    // Windows refuses to overwrite a read-only file; check it here so that the same
    // refusal holds wherever the rights are not enforced.
    const DWORD attributes = api.Attributes(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        rtl::RaiseInOutError(ERROR_ACCESS_DENIED, name);
    HANDLE h = api.Create(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
    if (h == INVALID_HANDLE_VALUE) RaiseLastFileError(name);
    return TextFile(api, h, name);
}

bool TextFile::Eof()
{
    return !reader_ || reader_->Eof();
}

rtl::TextEncoding TextFile::Encoding()
{
    if (!reader_) return rtl::TextEncoding::Ansi;
    if (!unmarked_->Looked()) reader_->Eof();  // the first read looks for the mark
    return unmarkedUtf8_ ? rtl::TextEncoding::Utf8 : unmarked_->Encoding();
}

std::string TextFile::ReadLineBytes()
{
    if (!reader_) return {};
    std::string bytes = reader_->ReadLine();
    if (!firstLineRead_) {
        firstLineRead_ = true;
        if (unmarked_->Encoding() == rtl::TextEncoding::Ansi &&
            (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)))
            throw rtl::EInOutError(kUtf16Refused,
                                   name_ + L" is saved as Unicode (UTF-16), which the widget does not read: open it in "
                                           L"Notepad and save it again with the encoding UTF-8");
    }
    return bytes;
}

std::wstring TextFile::ReadLine()
{
    const std::string bytes = ReadLineBytes();
    if (unmarked_ && unmarked_->Encoding() == rtl::TextEncoding::Ansi && HasByteAbove127(bytes) &&
        rtl::IsValidUtf8(bytes)) {
        unmarkedUtf8_ = true;
        return ToWide(bytes, rtl::TextEncoding::Utf8);
    }
    return ToWide(bytes, unmarked_ ? unmarked_->Encoding() : rtl::TextEncoding::Ansi);
}

void TextFile::WriteLine(std::wstring_view text)
{
    std::string bytes = WideToAnsi(text);
    bytes += "\r\n";
    DWORD written = 0;
    if (!api_->Write(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written)) RaiseLastFileError(name_);
    if (written != bytes.size()) rtl::RaiseInOutError(ERROR_DISK_FULL, name_);
}

void TextFile::Close()
{
    if (handle_ == INVALID_HANDLE_VALUE) return;
    reader_.reset();
    unmarked_.reset();
    source_.reset();
    if (!api_->Close(std::exchange(handle_, INVALID_HANDLE_VALUE))) RaiseLastFileError(name_);
}

}  // namespace win
