// Text files with I/O checking: every operation is checked as it returns, and the
// first failure raises rtl::EInOutError with the system's error code. A file is
// closed before an error leaves the operation that opened it (the owner's
// destructor closes without raising). A file read is in the ANSI code page, or in
// UTF-8 when it begins with the UTF-8 byte order mark, which no line holds; a file
// written is in the ANSI code page, without a mark.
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
    // How the file reads: Utf8 when it begins with the mark. Looks at the file's start
    // if nothing has been read yet.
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
};

// Raises rtl::EInOutError for the calling thread's last error.
[[noreturn]] void RaiseLastFileError(const std::wstring& name);

}  // namespace win
