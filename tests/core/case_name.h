#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace core_tests {

// A table row's name for ctest, from its description: every character that
// is not a letter or digit becomes '_'.
struct NameOf {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

}  // namespace core_tests
