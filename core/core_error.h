#pragma once

#include <stdexcept>
#include <string>

namespace core {

// The one failure type of the core. Its message is the exact German text the
// user sees (without the full stop the error box appends).
class CoreError : public std::runtime_error {
public:
    explicit CoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace core
