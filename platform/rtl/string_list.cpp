#include "string_list.h"

#include <memory>

#include "text_reader.h"

namespace rtl {

void AddLines(ByteSource& source, TStringList& list)
{
    constexpr size_t kPiece = size_t{64} * 1024;
    // The room for one read, made once and never cleared: a source that hands over a few
    // bytes at a time (a pipe, a slow share) must not cost a whole piece's room for each.
    const std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kPiece);
    std::string buffer;   // bytes not yet taken: the start of a line that has not ended
    size_t searched = 0;  // buffer[0, searched) holds no line end that can be cut at
    auto take = [&](std::string_view text) {
        for (std::string& line : SplitLines(text)) list.Add(std::move(line));
    };
    for (;;) {
        const size_t old = buffer.size();
        const size_t got = source.Read(piece.get(), kPiece);
        buffer.append(piece.get(), got);
        const size_t nul = buffer.find('\0', old);
        if (got == 0 || nul != std::string::npos) {
            take(std::string_view(buffer).substr(0, nul));
            return;
        }
        // A CR at the very end may yet be followed by its LF: it waits for the next piece.
        const size_t limit = buffer.back() == '\r' ? buffer.size() - 1 : buffer.size();
        size_t cut = limit;
        while (cut > searched && buffer[cut - 1] != '\r' && buffer[cut - 1] != '\n') --cut;
        if (cut == searched) {
            searched = limit;
            continue;
        }
        take(std::string_view(buffer).substr(0, cut));
        buffer.erase(0, cut);
        searched = limit - cut;
    }
}

}  // namespace rtl
