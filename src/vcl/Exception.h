// The class library's exception: what the user must be told, with its message.
#pragma once

#include <exception>
#include <string>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// Raised by a picture reader when the bytes are not a picture it can build.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// Raised by the stored-form reader; the message names the line.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Raised when the platform cannot give a timer.
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
