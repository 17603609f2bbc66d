// The run-time library's exception classes. Every failure that reaches the user
// is one of these; the platform's one catch shows Message() in the error box.
#pragma once

#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::wstring message) : message_(std::move(message)) {}
    const std::wstring& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return "rtl::Exception (see Message())"; }

private:
    std::wstring message_;
};

// A failed file operation, with the operating system's error code.
class EInOutError : public Exception {
public:
    EInOutError(int errorCode, std::wstring message) : Exception(std::move(message)), errorCode_(errorCode) {}
    int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EStringListError : public Exception {
public:
    using Exception::Exception;
};

// The message of an input/output error by its code. Code 3 names the file.
std::wstring InOutErrorMessage(int errorCode, std::wstring_view fileName);

// Raises EInOutError with the message that belongs to the code.
[[noreturn]] void RaiseInOutError(int errorCode, std::wstring_view fileName);

}  // namespace rtl
