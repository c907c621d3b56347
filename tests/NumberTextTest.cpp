/*
 * Pins down how text typed or read from a file turns into numbers: the longest numeric start
 * counts, the rest is ignored, and text without one gives 0 instead of an error. Integers and
 * reals each run through a table of inputs, and a last test repeats two reals under a locale whose
 * decimal sign is a comma.
 */
#include "mapdata/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/CommaDecimalLocale.h"

namespace maputil {
namespace {

struct IntegerCase {
    const char* text;
    std::int32_t expected;
};

// Values beyond 32 bits stop at the nearest limit, and a sign counts only directly before a digit,
// so "- 5" is 0.
TEST(NumberText, IntegersReadAsAtoiDoes) {
    constexpr IntegerCase cases[] = {
        {"310", 310},
        {"  \t-42", -42},
        {"+7", 7},
        {"310px", 310},
        {"px310", 0},
        {"", 0},
        {"- 5", 0},
        {"12.9", 12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"99999999999999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIntegerLikeAtoi(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct RealCase {
    const char* text;
    double expected;
};

// The comparison is exact, so a result one rounding step off fails. It does not tell -0.0 from
// 0.0.
TEST(NumberText, RealsReadAsTheDecimalFormOfAtof) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr RealCase cases[] = {
        {"1.7639", 1.7639},
        {"  -0.5e1x", -5.0},
        {"+.25", 0.25},
        {"3.", 3.0},
        // More digits than a double holds exactly: rounded once, from all of them.
        {"833245305271840092.2", 833245305271840092.2},
        {"0.1000000000000000055511151231257827", 0.1000000000000000055511151231257827},
        {"1,7639", 1.0},
        {"abc", 0.0},
        {"", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"1e999", inf},
        {"-1e999", -inf},
        {"1e-999", 0.0},
        {"0.000001e-400", 0.0},
        // Not decimal: read as 0, or as the decimal digits they start with.
        {"nan", 0.0},
        {" -NaN", 0.0},
        {"nan(123)", 0.0},
        {"inf", 0.0},
        {"-Infinity", 0.0},
        {"INF", 0.0},
        {"0x10", 0.0},
        {"0x1p3", 0.0},
        {"-0x1.8p1", 0.0},
        {"0X.8", 0.0},
        {"0x", 0.0},
        {"10x1", 10.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimalReal(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberText, CommaDecimalLocaleStillReadsPoints) {
    testing::CommaDecimalLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    // A parser that followed the locale would give 1 here and 1.7639 for the comma form below.
    EXPECT_EQ(ParseDecimalReal("1.7639"), 1.7639);
    EXPECT_EQ(ParseDecimalReal("1,7639"), 1.0);
}

}  // namespace
}  // namespace maputil
