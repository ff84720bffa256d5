// A comparison of record lists for the record manager tests that tells
// records apart by their ID and name rather than printing their bytes.
#ifndef TAVROLIX_TESTS_ISAM_SAMERECORDS_H
#define TAVROLIX_TESTS_ISAM_SAMERECORDS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IsamTestSupport.h"

namespace isamtest {

// Whether two lists of records are the same, byte for byte; a failure tells
// the counts and the first record that differs by its ID and name (a style
// record's Nome), not by its bytes.
inline ::testing::AssertionResult SameRecords(const std::vector<std::string>& actual,
                                              const std::vector<std::string>& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    auto describe = [](const std::string& r) {
        return r.size() < 204 ? std::string("a record of ") + std::to_string(r.size()) + " bytes"
                              : std::to_string(GetInt(r, 0)) + " \"" + GetText(r, 104, 100) + "\"";
    };
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        i++;
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << actual.size() << " records where " << expected.size() << " were expected; at "
            << i << ": ";
    failure << (i < actual.size() ? describe(actual[i]) : std::string("none")) << " where "
            << (i < expected.size() ? describe(expected[i]) : std::string("none"))
            << " was expected";
    return failure;
}

} // namespace isamtest

#endif
