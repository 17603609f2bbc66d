// Line reading over a stream of bytes, with the table files' rules:
// LF or CR LF ends a line, a lone CR is dropped, Ctrl-Z (26) ends the file,
// reading past the end gives an empty text, lines may be of any length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rtl {

// Where the bytes come from. Read returns 0 at the end and raises on failure.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual size_t Read(char* buffer, size_t size) = 0;
};

// Bytes already in memory (viewed: they must outlive the source). Each read hands out
// as many as asked, or at most the next of `pieces`, taken in turn, as a file may come
// in short reads.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes, std::vector<size_t> pieces = {})
        : bytes_(bytes), pieces_(std::move(pieces))
    {
    }
    size_t Read(char* buffer, size_t size) override;

private:
    std::string_view bytes_;
    std::vector<size_t> pieces_;
    size_t next_ = 0;
};

class TextReader {
public:
    explicit TextReader(ByteSource& source) : source_(source) {}

    // True when no line is left: no byte remains, or the next byte is Ctrl-Z.
    bool Eof();

    // The next line's bytes without its line end; empty once the end is reached.
    std::string ReadLine();

private:
    static constexpr char kCtrlZ = 26;
    bool Fill();  // false at the end of the source

    ByteSource& source_;
    char buffer_[4096];
    size_t pos_ = 0;
    size_t end_ = 0;
    bool sourceDone_ = false;
    bool stopped_ = false;  // a Ctrl-Z was met
};

}  // namespace rtl
