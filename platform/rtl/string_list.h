// A list of text lines, numbered from 0, filled by cutting a text at its line breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exceptions.h"

namespace rtl {

// Cuts text into lines at CR LF, a lone CR and a lone LF (so LF CR ends two lines).
// A last line without a line end counts; a line end at the very end adds no line.
// A NUL character ends the text. Nothing is trimmed. Runs in linear time.
template <class CharT>
std::vector<std::basic_string<CharT>> SplitLines(std::basic_string_view<CharT> text)
{
    std::vector<std::basic_string<CharT>> lines;
    size_t start = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] != CharT(0)) {
        const CharT c = text[i];
        if (c == CharT('\r') || c == CharT('\n')) {
            lines.emplace_back(text.substr(start, i - start));
            ++i;
            if (c == CharT('\r') && i < n && text[i] == CharT('\n')) ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (i > start) lines.emplace_back(text.substr(start, i - start));
    return lines;
}

template <class CharT>
class TStringListT {
public:
    using String = std::basic_string<CharT>;

    void SetText(std::basic_string_view<CharT> text) { lines_ = SplitLines(text); }
    void Clear() { lines_.clear(); }
    void Add(String line) { lines_.push_back(std::move(line)); }
    int Count() const noexcept { return static_cast<int>(lines_.size()); }

    // Raises EStringListError "List index out of bounds (index)" outside 0..Count-1.
    const String& operator[](int index) const
    {
        if (index < 0 || index >= Count())
            throw EStringListError(L"List index out of bounds (" + std::to_wstring(index) + L")");
        return lines_[static_cast<size_t>(index)];
    }

    const std::vector<String>& Lines() const noexcept { return lines_; }

private:
    std::vector<String> lines_;
};

// The uninstaller keeps ANSI text; the widget keeps Unicode text.
using TStringList = TStringListT<char>;
using TWideStringList = TStringListT<wchar_t>;

class ByteSource;  // text_reader.h

// Appends the lines of every byte the source delivers, cut as SplitLines cuts a whole
// text. The source is read in pieces, so that only the lines are held, never the
// whole text beside them.
void AddLines(ByteSource& source, TStringList& list);

}  // namespace rtl
