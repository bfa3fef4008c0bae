#pragma once
// Names each case of a parameterised test by its `name` member, so that a
// failing case reads "Suite/Test/CaseName" instead of a number.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace testsupport
