#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace maputil::testing {

// Names a parameterised case after its `what`, as GoogleTest allows: letters, digits and _.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name;
        for (char c : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    }
};

}  // namespace maputil::testing
