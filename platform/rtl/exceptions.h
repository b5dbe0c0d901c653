// Exceptions of the runtime: every failure the program reports carries a UTF-8 message.
#pragma once

#include <exception>
#include <string>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text could not be converted to a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A resource the program needs is not carried by the executable.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

}  // namespace rtl
