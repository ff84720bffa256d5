// Readable, stable names for the instances of a parameterised suite: each
// case carries a `name` (letters, digits and underscores), and the suite is
// instantiated with CaseName() as its name generator. Give the case type a
// PrintTo that prints the same name, so that listings never show the case's
// raw bytes.
#ifndef TAVROLIX_TESTS_SUPPORT_CASENAMES_H
#define TAVROLIX_TESTS_SUPPORT_CASENAMES_H

#include <string>

#include <gtest/gtest.h>

namespace testsupport
{

struct CaseName
{
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace testsupport

#endif
