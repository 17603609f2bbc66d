// Text files with I/O checking: every operation is checked as it returns, and the
// first failure raises rtl::EInOutError with the system's error code. A file is
// closed before an error leaves the operation that opened it (the owner's
// destructor closes without raising). A file read is in the ANSI code page, or in
// UTF-8 when it begins with the UTF-8 byte order mark, which no line holds; a line of
// a file without the mark that is well-formed UTF-8 and holds a byte above 127 reads as
// UTF-8 too (Notepad saves UTF-8 without the mark, and text in a code page such as
// 1251 is almost never well-formed UTF-8). A file that begins with a UTF-16 byte order
// mark is refused with kUtf16Refused and a message that names it. A file written is in
// the ANSI code page, without a mark.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "file_api.h"
#include "rtl/text_reader.h"
#include "rtl/utf8.h"

namespace win {

class FileSource;

class TextFile {
public:
    TextFile(TextFile&&) noexcept;
    TextFile& operator=(TextFile&&) noexcept;
    ~TextFile();

    // Opens an existing file for reading; others may read it, not write it.
    static TextFile OpenRead(const std::wstring& name, FileApi& api = SystemFileApi());
    // Creates the file, or empties it, for writing; others may read it.
    static TextFile OpenWrite(const std::wstring& name, FileApi& api = SystemFileApi());

    bool Eof();
    // How the file reads: Utf8 when it begins with the mark, or when a line read so far
    // was UTF-8 without it. Looks at the file's start if nothing has been read yet.
    rtl::TextEncoding Encoding();
    std::wstring ReadLine();                 // decoded as Encoding() says
    std::string ReadLineBytes();             // the line's own bytes
    void WriteLine(std::wstring_view text);  // encoded, followed by CR LF
    void Close();

    const std::wstring& Name() const noexcept { return name_; }

private:
    TextFile(FileApi& api, HANDLE handle, std::wstring name);
    void CloseQuietly() noexcept;

    FileApi* api_;
    HANDLE handle_;
    std::wstring name_;
    std::unique_ptr<FileSource> source_;
    std::unique_ptr<rtl::ByteOrderMarkSkipper> unmarked_;
    std::unique_ptr<rtl::TextReader> reader_;
    bool firstLineRead_ = false;
    bool unmarkedUtf8_ = false;
};

// The I/O error code of a file that begins with a UTF-16 byte order mark.
inline constexpr int kUtf16Refused = ERROR_INVALID_DATA;

// Raises rtl::EInOutError for the calling thread's last error.
[[noreturn]] void RaiseLastFileError(const std::wstring& name);

}  // namespace win
