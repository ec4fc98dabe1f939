#pragma once

#include <stdexcept>
#include <string>

namespace core {

// The one failure type of the core. Its message is the exact German text the
// user sees (without the full stop the error box appends). Read it through
// message(): what() is a C string and ends early at a quoted null character.
class CoreError : public std::runtime_error {
public:
    explicit CoreError(const std::string& message) : std::runtime_error(message), message_(message) {}

    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

}  // namespace core
