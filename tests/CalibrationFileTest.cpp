/*
 * Pins down the text format of a map's calibration: what the writer emits byte for byte, which
 * loose input the reader still accepts, and which files or values are turned down. A table of
 * texts drives the lenient reader rules through ReadText, while the file tests work in a temporary
 * folder and go through the path-based functions. Several tests feed the writer's output back to
 * the reader, so a change to one side usually has to be matched on the other.
 */
#include "mapdata/CalibrationFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/CommaDecimalLocale.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace maputil {
namespace {

namespace fs = std::filesystem;
using testing::CalibrationText;

CalibrationReadResult ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReadCalibration(in);
}

// Keys are padded with spaces to 24 columns so that the = signs line up: 20 letters and 4 spaces
// for the longitude, 19 and 5 for the latitude. Integers have no decimals, ratios have four, and
// the last line ends in CRLF too.
TEST(CalibrationFile, WritesTheFourLineFormByteForByte) {
    const MapCalibration calibration{317, -146, 1.7639f, 1.6222f};
    EXPECT_EQ(FormatCalibration(calibration),
              "LongitudeZeroInPixel    =317\r\n"
              "LatitudeZeroInPixel     =-146\r\n"
              "PixelRatioPerDegreeX    =1.7639\r\n"
              "PixelRatioPerDegreeY    =1.6222\r\n");
}

// The float is widened to double before it is rounded, so its binary value decides. 0.00005f is
// stored slightly below 0.00005 and comes out as 0.0000, although the decimal looks like a tie.
// -0.00004f keeps its sign and gives -0.0000.
TEST(CalibrationFile, RatiosAreRoundedAsPrintfRoundsTheWidenedFloat) {
    // The tests run in the "C" locale, where printf is the reference.
    for (float ratio :
         {1.62225f, 0.00005f, 0.00015f, 2.5f, 1234.56785f, -0.00004f, 1e10f, 3.4e38f}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "PixelRatioPerDegreeX    =%.4f\r\n",
                      static_cast<double>(ratio));
        EXPECT_NE(FormatCalibration({0, 0, ratio, 0.0f}).find(expected), std::string::npos)
            << expected;
    }
}

TEST(CalibrationFile, WrittenValuesReadBackRoundedToFourDecimals) {
    // The lowest int is spelled as a subtraction because 2147483648 alone does not fit an int.
    // 0.00004f is written as 0.0000 and reads back as 0, off by 0.00004, which is inside the
    // tolerance of half a unit in the fourth decimal.
    const MapCalibration cases[] = {
        {317, 146, 1.7639f, 1.6222f},
        {-2147483647 - 1, 2147483647, 0.00004f, -123.456789f},
        {0, 0, 0.0f, 0.0f},
    };
    for (const auto& calibration : cases) {
        const auto read = ReadText(FormatCalibration(calibration));
        ASSERT_EQ(read.outcome, CalibrationReadOutcome::Complete);
        EXPECT_EQ(read.calibration.LongitudeZeroInPixel, calibration.LongitudeZeroInPixel);
        EXPECT_EQ(read.calibration.LatitudeZeroInPixel, calibration.LatitudeZeroInPixel);
        EXPECT_NEAR(read.calibration.PixelRatioPerDegreeX, calibration.PixelRatioPerDegreeX, 5e-5);
        EXPECT_NEAR(read.calibration.PixelRatioPerDegreeY, calibration.PixelRatioPerDegreeY, 5e-5);
    }
}

// One row of the reader table. The expected values are compared for Complete outcomes alone, so
// the Incomplete rows leave them empty.
struct ReadCase {
    const char* what;
    std::string text;
    CalibrationReadOutcome outcome;
    MapCalibration expected;  // when complete

    // Found by GoogleTest through argument-dependent lookup, so a failing row is shown by its name
    // instead of its raw bytes or a text that can be close to a MiB long.
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }
};

class CalibrationReading : public ::testing::TestWithParam<ReadCase> {};

// A key counts wherever its letters occur in a line, and its value is what follows the line's
// first =. So "x=5 LongitudeZeroInPixel" gives 5, and two keys on one line get the same number:
// the row with 310 and 146 expects 310 for both. The outcome is asserted first, because the values
// of an incomplete read are not covered here.
TEST_P(CalibrationReading, FollowsTheLenientRules) {
    const auto& c = GetParam();
    const auto read = ReadText(c.text);
    ASSERT_EQ(read.outcome, c.outcome);
    if (c.outcome == CalibrationReadOutcome::Complete) {
        EXPECT_EQ(read.calibration, c.expected);
    }
}

// Must stay above kFour, which is built from it: within a source file these strings are
// initialized from top to bottom.
const std::string kRatios = "PixelRatioPerDegreeX=1.5\nPixelRatioPerDegreeY=2.5\n";
// A complete text of 95 bytes. The tests of the size bound depend on that length and on the order
// of its keys.
const std::string kFour = "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=3\n" + kRatios;

// Numbers are read from their leading digits: 310px gives 310, px146 and nan give 0, and 0x10
// stops at the x and gives 0. A later repeat wins until all four keys are found, then reading
// ends. The bound cuts bytes, not lines: after CalibrationFileLimit - 60 filler letters and a line
// feed, 59 bytes remain, enough for both integer lines (45 bytes) but not for
// PixelRatioPerDegreeX. The NUL row passes its length, 46, since a plain literal would end at the
// NUL; its first key then has no = on its line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalibrationReading,
    ::testing::Values(
        ReadCase{"padded",
                 CalibrationText(317, 146, "1.7639", "1.6222"),
                 CalibrationReadOutcome::Complete,
                 {317, 146, 1.7639f, 1.6222f}},
        ReadCase{"no spaces, CRLF, any order",
                 "PixelRatioPerDegreeY=1.6222\r\nLatitudeZeroInPixel=146\r\n"
                 "LongitudeZeroInPixel=317\r\nPixelRatioPerDegreeX=1.7639\r\n",
                 CalibrationReadOutcome::Complete,
                 {317, 146, 1.7639f, 1.6222f}},
        ReadCase{"space after = is skipped",
                 "LongitudeZeroInPixel = \t 12\nLatitudeZeroInPixel= 3\n" + kRatios,
                 CalibrationReadOutcome::Complete,
                 {12, 3, 1.5f, 2.5f}},
        ReadCase{"two keys on a line share its first =",
                 "LongitudeZeroInPixel=310 LatitudeZeroInPixel=146\n" + kRatios,
                 CalibrationReadOutcome::Complete,
                 {310, 310, 1.5f, 2.5f}},
        ReadCase{"keys that share letters: the Pixel of one begins the next",
                 "LongitudeZeroInPixelRatioPerDegreeX=7\n"
                 "LatitudeZeroInPixelRatioPerDegreeY=8\n",
                 CalibrationReadOutcome::Complete,
                 {7, 8, 7.0f, 8.0f}},
        ReadCase{"= before the key",
                 "x=5 LongitudeZeroInPixel\nLatitudeZeroInPixel=1\n" + kRatios,
                 CalibrationReadOutcome::Complete,
                 {5, 1, 1.5f, 2.5f}},
        ReadCase{
            "repeat before completion takes the later value",
            "LongitudeZeroInPixel=1\nLongitudeZeroInPixel=2\nLatitudeZeroInPixel=3\n" + kRatios,
            CalibrationReadOutcome::Complete,
            {2, 3, 1.5f, 2.5f}},
        ReadCase{"repeat after completion is not read",
                 "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=3\n" + kRatios +
                     "LongitudeZeroInPixel=9\n",
                 CalibrationReadOutcome::Complete,
                 {1, 3, 1.5f, 2.5f}},
        ReadCase{"letters after digits, no digits",
                 "LongitudeZeroInPixel=310px\nLatitudeZeroInPixel=px146\n"
                 "PixelRatioPerDegreeX=1.5deg\nPixelRatioPerDegreeY=none\n",
                 CalibrationReadOutcome::Complete,
                 {310, 0, 1.5f, 0.0f}},
        ReadCase{"comments and other keys are ignored",
                 "; map of the world\nScale=3\n" + CalibrationText(1, 2, "3", "4"),
                 CalibrationReadOutcome::Complete,
                 {1, 2, 3.0f, 4.0f}},
        ReadCase{"last line without line end",
                 "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=3\n"
                 "PixelRatioPerDegreeX=1.5\nPixelRatioPerDegreeY=2.5",
                 CalibrationReadOutcome::Complete,
                 {1, 3, 1.5f, 2.5f}},
        ReadCase{
            "a key after 349 characters is found",
            std::string(349, ' ') + "LongitudeZeroInPixel=8\nLatitudeZeroInPixel=3\n" + kRatios,
            CalibrationReadOutcome::Complete,
            {8, 3, 1.5f, 2.5f}},
        ReadCase{"the = of a long line is its first one",
                 "LongitudeZeroInPixel=1" + std::string(327, ' ') +
                     "=2 LongitudeZeroInPixel=7\n"
                     "LatitudeZeroInPixel=3\n" +
                     kRatios,
                 CalibrationReadOutcome::Complete,
                 {1, 3, 1.5f, 2.5f}},
        ReadCase{"a value after 324 spaces is read whole",
                 "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=3\nPixelRatioPerDegreeX" +
                     std::string(324, ' ') + "=1.7639\nPixelRatioPerDegreeY=2.5\n",
                 CalibrationReadOutcome::Complete,
                 {1, 3, 1.7639f, 2.5f}},
        ReadCase{
            "a key past 340 characters is read whole",
            std::string(340, ' ') + "LongitudeZeroInPixel=8\nLatitudeZeroInPixel=3\n" + kRatios,
            CalibrationReadOutcome::Complete,
            {8, 3, 1.5f, 2.5f}},
        ReadCase{"a carriage return alone ends a line",
                 "LongitudeZeroInPixel=317\rLatitudeZeroInPixel=146\r"
                 "PixelRatioPerDegreeX=1.7639\rPixelRatioPerDegreeY=1.6222\r",
                 CalibrationReadOutcome::Complete,
                 {317, 146, 1.7639f, 1.6222f}},
        ReadCase{"mixed line ends",
                 "LongitudeZeroInPixel=317\r\n\rLatitudeZeroInPixel=146\n\r"
                 "PixelRatioPerDegreeX=1.7639\rPixelRatioPerDegreeY=1.6222\r\n",
                 CalibrationReadOutcome::Complete,
                 {317, 146, 1.7639f, 1.6222f}},
        ReadCase{"nan, inf and hexadecimal read as 0",
                 "LongitudeZeroInPixel=0x10\nLatitudeZeroInPixel=3\n"
                 "PixelRatioPerDegreeX=nan\nPixelRatioPerDegreeY= -inf\n",
                 CalibrationReadOutcome::Complete,
                 {0, 3, 0.0f, 0.0f}},
        ReadCase{"hexadecimal ratios read as their leading 0",
                 "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=3\n"
                 "PixelRatioPerDegreeX=0x10\nPixelRatioPerDegreeY=0x1.8p1\n",
                 CalibrationReadOutcome::Complete,
                 {1, 3, 0.0f, 0.0f}},
        ReadCase{"keys after a long line within the first MiB",
                 std::string(CalibrationFileLimit - 200, 'L') + "\n" + kFour,
                 CalibrationReadOutcome::Complete,
                 {1, 3, 1.5f, 2.5f}},
        ReadCase{"a key past the first MiB is not read",
                 std::string(CalibrationFileLimit - 60, 'L') + "\n" + kFour,
                 CalibrationReadOutcome::Incomplete,
                 {}},
        ReadCase{"lower-case keys",
                 "longitudezeroinpixel=1\nlatitudezeroinpixel=2\n"
                 "pixelratioperdegreex=3\npixelratioperdegreey=4\n",
                 CalibrationReadOutcome::Incomplete,
                 {}},
        ReadCase{"empty", "", CalibrationReadOutcome::Incomplete, {}},
        ReadCase{"three keys",
                 "LongitudeZeroInPixel=1\n" + kRatios,
                 CalibrationReadOutcome::Incomplete,
                 {}},
        ReadCase{"a key without =",
                 "LongitudeZeroInPixel 1\nLatitudeZeroInPixel=3\n" + kRatios,
                 CalibrationReadOutcome::Incomplete,
                 {}},
        ReadCase{"a NUL byte ends the line",
                 std::string("LongitudeZeroInPixel\0=1\nLatitudeZeroInPixel=3\n", 46) + kRatios,
                 CalibrationReadOutcome::Incomplete,
                 {}}),
    testing::CaseName());

// The order is the fixed key order, not that of the text, which has PixelRatioPerDegreeX first.
// The views are compared after ReadText's stream is gone, so they must refer to storage that
// outlives the input.
TEST(CalibrationFile, AnIncompleteReadNamesTheMissingKeysInKeyOrder) {
    EXPECT_EQ(ReadText("PixelRatioPerDegreeX=1\nLatitudeZeroInPixel=2\n").missingKeys,
              (std::vector<std::string_view>{"LongitudeZeroInPixel", "PixelRatioPerDegreeY"}));
    EXPECT_EQ(ReadText("").missingKeys.size(), 4u);
    EXPECT_TRUE(ReadText(kFour).missingKeys.empty());
}

// The reader turns both words into 0 and still reports Complete, so the writer gets an ordinary 0
// and no NaN or infinity from these texts.
TEST(CalibrationFile, NonDecimalRatiosAreWrittenBackAsZero) {
    const auto read = ReadText(
        "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=3\n"
        "PixelRatioPerDegreeX=nan\nPixelRatioPerDegreeY=infinity\n");
    ASSERT_EQ(read.outcome, CalibrationReadOutcome::Complete);
    const std::string written = FormatCalibration(read.calibration);
    EXPECT_NE(written.find("PixelRatioPerDegreeX    =0.0000\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("PixelRatioPerDegreeY    =0.0000\r\n"), std::string::npos) << written;
}

#if !defined(_WIN32)  // FIFOs and devices are POSIX
// What is not a regular file is "not opened", at once: never a wait for a writer, never an
// endless read.
TEST(CalibrationFile, ReadsOnlyRegularFilesAndAtMostTheFirstMiB) {
    testing::TempFolder folder;
    // Opening a FIFO for reading normally blocks until a writer comes, and the two devices never
    // reach an end. The devices are given as symbolic links, so the reader has to judge the target
    // and not the link.
    ASSERT_EQ(::mkfifo((folder / "Fifo.cfg").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "Zero.cfg");
    fs::create_symlink("/dev/urandom", folder / "Random.cfg");
    fs::create_directory(folder / "Folder.cfg");
    {
        // Sparse: 10 GiB of zeros that take no disk, the four keys at their end.
        std::ofstream huge(folder / "Huge.cfg", std::ios::binary);
        // Seeking past the end and then writing leaves a hole, so the file is exactly 10 GiB with
        // the 95 bytes of kFour last. The enclosing block closes the stream, which flushes those
        // bytes, before the reader opens the file.
        huge.seekp((std::streamoff{10} << 30) - static_cast<std::streamoff>(kFour.size()));
        huge << kFour;
    }
    testing::Watchdog watchdog(10);
    for (const char* name : {"Fifo.cfg", "Zero.cfg", "Random.cfg", "Folder.cfg"}) {
        EXPECT_EQ(ReadCalibrationFile(folder / name).outcome, CalibrationReadOutcome::NotOpened)
            << name;
    }
    // This one is a regular file, so it is opened, but its keys begin far beyond the first MiB and
    // count as missing.
    EXPECT_EQ(ReadCalibrationFile(folder / "Huge.cfg").outcome, CalibrationReadOutcome::Incomplete);
}

#endif

TEST(CalibrationFile, BytesAndStreamsAreReadUpToTheSameBound) {
    // Of kFour the first 59 bytes fit below the limit, so both ratio keys are out of reach. Both
    // entry points get the same text, because a bound kept in one of them alone would let their
    // results differ.
    const std::string past = std::string(CalibrationFileLimit - 60, 'L') + "\n" + kFour;
    std::istringstream in(past);
    EXPECT_EQ(ReadCalibration(in).outcome, CalibrationReadOutcome::Incomplete);
    EXPECT_EQ(ReadCalibrationBytes(past).outcome, CalibrationReadOutcome::Incomplete);
}

TEST(CalibrationFile, FileOutcomes) {
    testing::TempFolder folder;
    EXPECT_EQ(ReadCalibrationFile(folder / "Missing.cfg").outcome,
              CalibrationReadOutcome::NotOpened);
    folder.Write("Three.cfg",
                 "LongitudeZeroInPixel=1\nLatitudeZeroInPixel=2\n"
                 "PixelRatioPerDegreeX=3\n");
    EXPECT_EQ(ReadCalibrationFile(folder / "Three.cfg").outcome,
              CalibrationReadOutcome::Incomplete);
    folder.Write("World.cfg", CalibrationText(317, 146, "1.7639", "1.6222"));
    const auto read = ReadCalibrationFile(folder / "World.cfg");
    EXPECT_EQ(read.outcome, CalibrationReadOutcome::Complete);
    // The extra parentheses keep the preprocessor from splitting the braced values at their commas
    // into several macro arguments.
    EXPECT_EQ(read.calibration, (MapCalibration{317, 146, 1.7639f, 1.6222f}));
    // Bigger than a scan's first read: the rest is read on.
    folder.Write("Long.cfg", "; " + std::string(5000, 'c') + "\n" + kFour);
    EXPECT_EQ(ReadCalibrationFile(folder / "Long.cfg").calibration,
              (MapCalibration{1, 3, 1.5f, 2.5f}));
}

TEST(CalibrationFile, WritesTheFileAndReadsItBack) {
    testing::TempFolder folder;
    folder.Write("World.cfg", "; an old comment is not kept\n");
    const MapCalibration calibration{300, 150, 1.7639f, 1.6222f};
    ASSERT_TRUE(WriteCalibrationFile(folder / "World.cfg", calibration));
    EXPECT_EQ(folder.Read("World.cfg"), FormatCalibration(calibration));
    EXPECT_EQ(ReadCalibrationFile(folder / "World.cfg").calibration, calibration);
}

// What the reader would read differently is never written: the file stays as it was.
TEST(CalibrationFile, WritesOnlyValuesThatReadBackAsWritten) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // An infinity or NaN would come back as 0, so it is refused. Rounding is no ground for
    // refusal: 0.00004f and 1e-30f are written as 0.0000 and read back as 0, yet they count as
    // reading back.
    const struct {
        const char* what;
        MapCalibration calibration;
        bool written;
    } cases[] = {
        {"an infinite ratio", {317, 146, kInfinity, 1.6f}, false},
        {"a negative infinite ratio", {317, 146, 1.7f, -kInfinity}, false},
        {"a NaN ratio", {317, 146, std::numeric_limits<float>::quiet_NaN(), 1.6f}, false},
        {"the widest values", {kMin, kMax, std::numeric_limits<float>::max(), -3.4e38f}, true},
        {"a ratio below the last decimal", {0, 0, 0.00004f, 1e-30f}, true},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        folder.Write("World.cfg", "old");
        // ReadsBackAsWritten must give the same answer as the write itself, so it can be asked
        // beforehand. The new folder and the seeded text of each round make a refused write
        // visible: the file must still hold "old".
        EXPECT_EQ(ReadsBackAsWritten(c.calibration), c.written) << c.what;
        EXPECT_EQ(WriteCalibrationFile(folder / "World.cfg", c.calibration), c.written) << c.what;
        if (c.written) {
            EXPECT_EQ(ReadCalibrationFile(folder / "World.cfg").outcome,
                      CalibrationReadOutcome::Complete)
                << c.what;
        } else {
            EXPECT_EQ(folder.Read("World.cfg"), "old") << c.what;
        }
    }
}

// Files come from both kinds of system: either line end reads, and what is written is CRLF
// on both, byte for byte, with no second translation on the way.
TEST(CalibrationFile, EitherLineEndReadsAndCrlfIsWritten) {
    const MapCalibration expected{317, 146, 1.7639f, 1.6222f};
    for (const std::string end : {"\n", "\r\n"}) {
        testing::TempFolder folder;
        std::string text;
        for (const char c : CalibrationText(317, 146, "1.7639", "1.6222")) {
            text += c == '\n' ? end : std::string(1, c);
        }
        folder.Write("World.cfg", text);
        const auto read = ReadCalibrationFile(folder / "World.cfg");
        ASSERT_EQ(read.outcome, CalibrationReadOutcome::Complete) << end.size();
        EXPECT_EQ(read.calibration, expected) << end.size();

        ASSERT_TRUE(WriteCalibrationFile(folder / "World.cfg", read.calibration));
        const std::string written = folder.Read("World.cfg");
        // If the line ends were translated again on the way out, CRLF would become CR CR LF. Each
        // line feed would still have a carriage return before it and the count would still be 4,
        // which is why two carriage returns in a row are searched for as well.
        std::size_t lineFeeds = 0;
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (written[i] == '\n') {
                ++lineFeeds;
                EXPECT_TRUE(i > 0 && written[i - 1] == '\r') << "a bare LF at " << i;
            }
        }
        EXPECT_EQ(lineFeeds, 4u);
        EXPECT_EQ(written.find("\r\r"), std::string::npos);
        EXPECT_EQ(ReadCalibrationFile(folder / "World.cfg").calibration, expected);
    }
}

TEST(CalibrationFile, CommaDecimalLocaleGivesTheSameBytesAndValues) {
    const MapCalibration calibration{317, 146, 1.7639f, 1.6222f};
    // Formatted before the locale object exists, to serve as the reference. With a comma as
    // decimal point, a locale-bound conversion would write 1,7639 and would read 1.7639 only up to
    // the point, as 1.
    const std::string inC = FormatCalibration(calibration);
    testing::CommaDecimalLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no comma-decimal locale installed";
    }
    EXPECT_EQ(FormatCalibration(calibration), inC);
    EXPECT_EQ(ReadText(inC).calibration, calibration);
}

}  // namespace
}  // namespace maputil
