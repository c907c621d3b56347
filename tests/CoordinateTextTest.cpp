/*
 * Tests the reading of typed or pasted coordinates and the writing of degrees as text.
 * ReadCoordinateText gets the text and the field it was typed into, and gives either new texts for
 * one or both fields or an error. Results are compared as text, so the accepted cases pin down
 * rounding and the number of decimals along with the value. The last test goes the other way, from
 * degrees through DegreesText and back through ReadReferencePoint.
 */
#include "controller/CoordinateText.h"

#include <gtest/gtest.h>

#include <string>

#include "controller/ReferencePoint.h"
#include "support/Watchdog.h"

namespace maputil {
namespace {

constexpr auto kLon = CoordinateField::Longitude;
constexpr auto kLat = CoordinateField::Latitude;

struct ReadCase {
    const char* typed;
    CoordinateField field;
    // No value means that the field is left alone; an empty string means that it is emptied, as
    // blank input does to its own field.
    std::optional<std::string> longitude, latitude;
};

TEST(CoordinateText, ReadsTheFormsPeopleWrite) {
    // Minutes count as sixtieths and seconds as sixtieths of those: 7/60 + 39/3600 = 0.1275,
    // negative for W. A leading minus covers the minutes too, so "-51 30" is -51.5. One comma
    // between digits is a decimal comma in "12,4964", yet it separates a pair in
    // "41.9028,12.4964", where the numbers have points of their own.
    const ReadCase cases[] = {
        {"51°30'N", kLat, std::nullopt, "51.5000"},
        {"51 30 N", kLat, std::nullopt, "51.5000"},
        {"51.5N", kLat, std::nullopt, "51.5000"},
        {"51.5 n", kLat, std::nullopt, "51.5000"},
        {"N 51°30'", kLat, std::nullopt, "51.5000"},
        {"33°55′S", kLat, std::nullopt, "-33.9167"},
        {"0°7'39\"W", kLon, "-0.1275", std::nullopt},
        {"0°7′39″w", kLon, "-0.1275", std::nullopt},
        {"0º7’39”W", kLon, "-0.1275", std::nullopt},
        {"0°7'39''W", kLon, "-0.1275", std::nullopt},
        {"0 7 39 W", kLon, "-0.1275", std::nullopt},
        {"139°45.05'E", kLon, "139.7508", std::nullopt},
        {"-0.1276", kLon, "-0.1276", std::nullopt},
        {"−0.1276", kLon, "-0.1276", std::nullopt},
        {"+12.5", kLon, "12.5000", std::nullopt},
        {"  12.5054 ", kLon, "12.5054", std::nullopt},
        {"12,4964", kLon, "12.4964", std::nullopt},
        {"-51 30", kLat, std::nullopt, "-51.5000"},
        {".5", kLat, std::nullopt, "0.5000"},
        {"-0.00001", kLat, std::nullopt, "0.0000"},
        {"-109.9128", kLon, "-109.913", std::nullopt},
        {"-180", kLon, "-180.000", std::nullopt},
        {"180", kLon, "180.0000", std::nullopt},
        {"-90", kLat, std::nullopt, "-90.0000"},
        {"", kLon, "", std::nullopt},
        {"   ", kLat, std::nullopt, ""},
        // Pasted pairs fill both fields, latitude first unless the letters say otherwise.
        {"41.9028, 12.4964", kLon, "12.4964", "41.9028"},
        {"41.9028,12.4964", kLat, "12.4964", "41.9028"},
        {"41.9028 N, 12.4964 E", kLon, "12.4964", "41.9028"},
        {"12.4964 E, 41.9028 N", kLat, "12.4964", "41.9028"},
        {"12.4964E, 41.9028", kLat, "12.4964", "41.9028"},
        {"41,9028; 12,4964", kLon, "12.4964", "41.9028"},
        {"51°30'N 0°7'39\"W", kLon, "-0.1275", "51.5000"},
        {"-33.9534, -109.9128", kLat, "-109.913", "-33.9534"},
        {"41.9028 12.4964", kLon, "12.4964", "41.9028"},
    };
    for (const auto& c : cases) {
        const auto read = ReadCoordinateText(c.typed, c.field);
        // Stops at the first text that was refused, because std::get would throw on the wrong
        // alternative.
        ASSERT_TRUE(std::holds_alternative<ParsedCoordinates>(read)) << c.typed;
        EXPECT_EQ(std::get<ParsedCoordinates>(read), (ParsedCoordinates{c.longitude, c.latitude}))
            << c.typed;
    }
}

TEST(CoordinateText, RefusesWhatNoFormReads) {
    struct Case {
        const char* typed;
        CoordinateField field;
        CoordinateTextError error;
    };
    // A minus and a letter together are refused, as are minutes or seconds of 60 and minutes
    // without degrees. A letter of the other axis is WrongField when it stands alone, but it
    // decides the order in a pair: after "12.5 E" the 120 must be a latitude, hence OutOfRange.
    // The limits themselves are valid, so 180 is read and 180.0001 is not.
    const Case cases[] = {
        {"Rome", kLon, CoordinateTextError::Unreadable},
        {"12.4.5", kLon, CoordinateTextError::Unreadable},
        {"12,49,64", kLon, CoordinateTextError::Unreadable},
        {"1e5", kLon, CoordinateTextError::Unreadable},
        {"12abc", kLon, CoordinateTextError::Unreadable},
        {"-", kLon, CoordinateTextError::Unreadable},
        {"N", kLat, CoordinateTextError::Unreadable},
        {"-51.5N", kLat, CoordinateTextError::Unreadable},
        {"N51.5S", kLat, CoordinateTextError::Unreadable},
        {"51.5 30", kLat, CoordinateTextError::Unreadable},
        {"12.5 13", kLon, CoordinateTextError::Unreadable},
        {"1.5 2.5 3.5", kLon, CoordinateTextError::Unreadable},
        {"51°60'N", kLat, CoordinateTextError::Unreadable},
        {"51°30'60\"N", kLat, CoordinateTextError::Unreadable},
        {"30'N", kLat, CoordinateTextError::Unreadable},
        {"51°30°N", kLat, CoordinateTextError::Unreadable},
        {"1 2 3 4", kLat, CoordinateTextError::Unreadable},
        {"41.9 N, 12.5 N", kLon, CoordinateTextError::Unreadable},
        {"41.9028, Rome", kLon, CoordinateTextError::Unreadable},
        {"51°30'N", kLon, CoordinateTextError::WrongField},
        {"0°7'39\"W", kLat, CoordinateTextError::WrongField},
        {"180.0001", kLon, CoordinateTextError::OutOfRange},
        {"-90.5", kLat, CoordinateTextError::OutOfRange},
        {"91 N", kLat, CoordinateTextError::OutOfRange},
        {"120, 12.5", kLon, CoordinateTextError::OutOfRange},
        {"12.5 E, 120", kLon, CoordinateTextError::OutOfRange},
    };
    for (const auto& c : cases) {
        const auto read = ReadCoordinateText(c.typed, c.field);
        ASSERT_TRUE(std::holds_alternative<CoordinateTextError>(read)) << c.typed;
        EXPECT_EQ(std::get<CoordinateTextError>(read), c.error) << c.typed;
    }
}

// A pasted megabyte is refused at once; a hang would be ended by the watchdog, as a failure.
TEST(CoordinateText, RefusesLongTextsInBoundedTime) {
    testing::Watchdog watchdog(20);
    // The pieces repeat digits, separators, letters and marks, so that a long run of each kind is
    // tried.
    for (const std::string piece : {"1", "1 ", "N ", "1.", "1, ", "°", "''", ";"}) {
        std::string typed;
        // Grows to at least 1,048,576 bytes; a piece of several bytes may overshoot a little.
        while (typed.size() < (1u << 20)) {
            typed += piece;
        }
        EXPECT_TRUE(std::holds_alternative<CoordinateTextError>(ReadCoordinateText(typed, kLon)))
            << piece;
    }
}

// Whatever the degrees, the text fits the field and the core reads back the same value.
TEST(CoordinateText, DegreesTextFitsTheFieldAndReadsBack) {
    // The values lie on and just beside the places where the text changes its width or sign.
    for (const double degrees : {-180.0, -179.99996, -109.9128, -100.0, -99.99996, -0.1276,
                                 -0.00004, 0.0, 51.5, 179.99996, 180.0}) {
        const std::string text = DegreesText(degrees);
        EXPECT_LE(text.size(), ReferenceTextLimit) << degrees;
        const PointReading reading = ReadReferencePoint(text, "0");
        // The tolerance is half a unit of the last decimal. From -100 downwards four decimals
        // would take nine characters, so the text keeps three and may be off by 5e-4; elsewhere it
        // is 5e-5.
        EXPECT_NEAR(reading.at.longitude, degrees,
                    text.size() == 8 && degrees <= -100 ? 5e-4 : 5e-5)
            << text;
    }
    // Rounding carries this value to -100, so the number of decimals has to suit the rounded value
    // and not the one passed in.
    EXPECT_EQ(DegreesText(-99.99996), "-100.000");
    // A value that rounds to zero loses its minus sign, so "-0.0000" does not appear.
    EXPECT_EQ(DegreesText(-0.00004), "0.0000");
}

}  // namespace
}  // namespace maputil
