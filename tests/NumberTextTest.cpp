#include "mapdata/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/CommaDecimalLocale.h"

namespace maputil {
namespace {

struct IntegerCase {
    const char* text;
    std::int32_t expected;
};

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

TEST(NumberText, RealsReadAsAtofDoes) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr RealCase cases[] = {
        {"1.7639", 1.7639}, {"  -0.5e1x", -5.0}, {"+.25", 0.25},  {"3.", 3.0},
        {"1,7639", 1.0},    {"abc", 0.0},        {"", 0.0},       {"-", 0.0},
        {"0x1p3", 8.0},     {"0x", 0.0},         {"inf", inf},    {"-Infinity", -inf},
        {"1e999", inf},     {"-1e999", -inf},    {"1e-999", 0.0}, {"0.000001e-400", 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRealLikeAtof(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isnan(ParseRealLikeAtof(" nan")));
}

TEST(NumberText, CommaDecimalLocaleStillReadsPoints) {
    testing::CommaDecimalLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    EXPECT_EQ(ParseRealLikeAtof("1.7639"), 1.7639);
    EXPECT_EQ(ParseRealLikeAtof("1,7639"), 1.0);
}

}  // namespace
}  // namespace maputil
