// A name that a log line gives (a file's or folder's path, a key's path, a value's
// name) decoded once, where the line is taken up, into what the system calls need.
// An ANSI log's bytes stay as they are for the ANSI calls, which see exactly what the
// log says, with their Unicode form beside them for the calls that have no ANSI form;
// a UTF-8 log's text, and a path made here, go to the Unicode calls alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rtl/utf8.h"

namespace tidewipe {

class LogPath {
public:
    // The log's text as its encoding reads it.
    LogPath(std::string_view text, rtl::TextEncoding encoding);
    // A path in Unicode, made here (joined to a folder, say).
    explicit LogPath(std::wstring wide) : wide_(std::move(wide)) {}

    // The Unicode form, for the calls that take no other.
    const std::wstring& Wide() const noexcept { return wide_; }

    // The ANSI form of a system call with the log's bytes where there are any, else the
    // Unicode form with the Unicode text; the further arguments follow the path.
    template <class AnsiCall, class WideCall, class... Args>
    auto Call(AnsiCall ansiCall, WideCall wideCall, Args... args) const
    {
        if (bytes_) return ansiCall(bytes_->c_str(), args...);
        return wideCall(wide_.c_str(), args...);
    }

    // Hands the names to the action in the one form that they share: their bytes when
    // each has them (the ANSI calls), else their Unicode text. The names of one log
    // share their form.
    template <class Action, class... Paths>
    friend decltype(auto) Visit(Action&& action, const LogPath& first, const Paths&... rest)
    {
        if (first.bytes_ && (rest.bytes_ && ...)) return action(*first.bytes_, *rest.bytes_...);
        return action(first.wide_, rest.wide_...);
    }

private:
    std::optional<std::string> bytes_;
    std::wstring wide_;
};

}  // namespace tidewipe
