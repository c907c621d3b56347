/*
 * Checks how map names, kept as raw bytes, become UTF-8 for display: valid UTF-8 passes unchanged,
 * and otherwise each byte is taken as one Latin-1 character. Converting a whole list also tells
 * apart names that would come out alike.
 */
#include "controller/ShownMapName.h"

#include <gtest/gtest.h>

namespace maputil {
namespace {

TEST(ShownMapName, ShowsUtf8AsItIsAndAnythingElseAsLatin1) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"World", "World"},
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},                // UTF-8 already
        {"Caf\xe9", "Caf\xc3\xa9"},                    // Latin-1 é
        {"D\xff\xfe", "D\xc3\xbf\xc3\xbe"},            // ÿþ
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},              // an overlong "/" is not UTF-8
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},  // nor is a surrogate
        {"\xe2\x82", "\xc3\xa2\xc2\x82"},              // nor a sequence cut short
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownMapName(c.name), c.shown) << c.name;
    }
}

TEST(ShownMapName, TwoDifferentNamesNeverLookTheSame) {
    const std::vector<std::string> names = {"Caf\xe9", "Caf\xc3\xa9", "D\xff\xfe", "World"};
    const std::vector<std::string> shown = ShownMapNames(names);
    // Only the converted name that clashes gets the suffix; the one with 0xff and 0xfe is
    // converted too but stays bare. The results keep the order of the names given.
    EXPECT_EQ(shown, (std::vector<std::string>{"Caf\xc3\xa9 (Latin-1)", "Caf\xc3\xa9",
                                               "D\xc3\xbf\xc3\xbe", "World"}));
}

}  // namespace
}  // namespace maputil
