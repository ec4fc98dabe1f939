#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The median of a set of timings: robust against the odd slow run on a shared
// machine.
template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
