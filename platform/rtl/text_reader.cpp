#include "text_reader.h"

#include <algorithm>

namespace rtl {

size_t MemorySource::Read(char* buffer, size_t size)
{
    if (!pieces_.empty()) size = std::min(size, pieces_[next_++ % pieces_.size()]);
    const size_t n = std::min(size, bytes_.size());
    std::copy_n(bytes_.data(), n, buffer);
    bytes_.remove_prefix(n);
    return n;
}

bool TextReader::Fill()
{
    if (pos_ < end_) return true;
    if (sourceDone_) return false;
    pos_ = 0;
    end_ = source_.Read(buffer_, sizeof buffer_);
    if (end_ == 0) sourceDone_ = true;
    return end_ != 0;
}

bool TextReader::Eof()
{
    if (stopped_ || !Fill()) return true;
    if (buffer_[pos_] == kCtrlZ) stopped_ = true;
    return stopped_;
}

std::string TextReader::ReadLine()
{
    std::string line;
    while (!stopped_ && Fill()) {
        const char c = buffer_[pos_];
        if (c == kCtrlZ) {
            stopped_ = true;
            break;
        }
        ++pos_;
        if (c == '\n') break;
        if (c != '\r') line.push_back(c);
    }
    return line;
}

}  // namespace rtl
