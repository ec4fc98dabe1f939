#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "core_error.h"
#include "messages.h"

namespace core {

// 32-bit signed arithmetic that reports "Integerüberlauf" instead of wrapping.
inline std::int32_t CheckedInt32(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw CoreError(std::string(kIntegerOverflow));
    return static_cast<std::int32_t>(value);
}

inline std::int32_t CheckedMul(std::int32_t a, std::int32_t b)
{
    return CheckedInt32(std::int64_t{a} * b);
}

inline std::int32_t CheckedSub(std::int32_t a, std::int32_t b)
{
    return CheckedInt32(std::int64_t{a} - b);
}

}  // namespace core
