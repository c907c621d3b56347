#include <gtest/gtest.h>

#include <string>

#include "controller/ToolController.h"
#include "resources/ToolTexts.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

using testing::CalibrationText;
using testing::FakeImage;

constexpr auto kLon = CoordinateField::Longitude;
constexpr auto kLat = CoordinateField::Latitude;

std::string Cut(std::string_view read) {
    return Filled(texts::TypedTextCut, {"8", read});
}

// A typed text is read whole or refused with its reason, never read by its leading number.
// The map puts the zero point at the image's corner and 1000 pixels on a degree, so that a
// readout shows the degrees read to the thousandth.
class TypedCoordinates : public testing::ToolControllerTest {
  protected:
    void SetUp() override {
        folder.Write("World.cfg", CalibrationText(0, 0, "1000", "1000"));
        folder.Write("World.jpg", FakeImage());
        OpenTool();
        controller.SetRoutesShown(false);
    }
};

TEST_F(TypedCoordinates, EachTextIsReadWholeOrRefusedWithItsReason) {
    struct Case {
        CoordinateField field;  // typed into; the point's other field holds "0"
        const char* typed;
        std::string problem;  // the field's tooltip: empty where the text is read
        const char* readout;  // the field's PX (or PY) while typed: empty where nothing is drawn
        const char* longitudeAfterEnter;
        const char* latitudeAfterEnter;
    };
    const std::string notACoordinate(texts::NotACoordinate);
    const Case cases[] = {
        // Spaces around a text are no part of it; spaces alone are an empty field.
        {kLon, "       12.5", "", "12500", "       12.5", "0"},
        {kLat, "  51 30  ", "", "-51500", "0", "51.5000"},
        {kLon, "   ", "", "", "", "0"},
        // Degrees and minutes apart by a space, as "51 30 N" is.
        {kLat, "51 30", "", "-51500", "0", "51.5000"},
        // Neither a whole decimal nor any other form read to its end.
        {kLon, "1.2.3", notACoordinate, "", "1.2.3", "0"},
        {kLon, "12.5.3", notACoordinate, "", "12.5.3", "0"},
        {kLon, "12.5 13", notACoordinate, "", "12.5 13", "0"},
        {kLon, "5-", notACoordinate, "", "5-", "0"},
        {kLat, "1.2.3N", notACoordinate, "", "0", "1.2.3N"},
        {kLon, "--5", notACoordinate, "", "--5", "0"},
        {kLon, "+-5", notACoordinate, "", "+-5", "0"},
        {kLon, ".", notACoordinate, "", ".", "0"},
        {kLon, "-", notACoordinate, "", "-", "0"},
        {kLon, "nan", notACoordinate, "", "nan", "0"},
        {kLon, "0x10", notACoordinate, "", "0x10", "0"},
        // A pair apart by spaces alone is latitude, longitude, as with a comma.
        {kLon, "41.9028 12.4964", std::string(texts::PairTyped), "", "12.4964", "41.9028"},
        {kLat, "-33.9534  18.4451", std::string(texts::PairTyped), "", "18.4451", "-33.9534"},
        // A whole decimal is read by its first 8 characters, as long as what they leave out is
        // worth less than a thousandth of a degree.
        {kLon, "12.5054", "", "12505", "12.5054", "0"},
        {kLon, "-109.9128", "", "-109912", "-109.9128", "0"},
        {kLon, "+109.9128", "", "109912", "+109.9128", "0"},
        {kLon, "-109.9999", "", "-109999", "-109.9999", "0"},
        {kLon, "12.34567891", "", "12345", "12.34567891", "0"},
        {kLon, "-0100.1209", "", "-100120", "-0100.1209", "0"},
        {kLon, "-0100.121", Cut("-0100.12"), "", "-0100.121", "0"},  // exactly 0.001 left out
        {kLon, "0000012.5", Cut("0000012."), "", "0000012.5", "0"},
        {kLon, "000000012", Cut("00000001"), "", "000000012", "0"},
        {kLon, "100000000", Cut("10000000"), "", "100000000", "0"},  // only a 0 left out
        {kLon, "000000000.0009", "", "0", "000000000.0009", "0"},
    };
    for (const Case& c : cases) {
        const bool longitude = c.field == kLon;
        controller.SetPointText(0, longitude ? c.typed : "0", longitude ? "0" : c.typed);
        const PointScene typed = Now().points[0];
        EXPECT_EQ(longitude ? typed.longitudeProblem : typed.latitudeProblem, c.problem) << c.typed;
        EXPECT_EQ(longitude ? typed.readoutX : typed.readoutY, c.readout) << c.typed;

        controller.ConfirmPointText(0, c.field);
        const PointScene confirmed = Now().points[0];
        EXPECT_EQ(confirmed.longitudeText, c.longitudeAfterEnter) << c.typed;
        EXPECT_EQ(confirmed.latitudeText, c.latitudeAfterEnter) << c.typed;
        // What Enter leaves is read the same way: a refused text stays refused.
        const bool drawn = *c.readout != '\0' || c.problem == texts::PairTyped;
        EXPECT_EQ(!confirmed.readoutX.empty(), drawn) << c.typed;
    }
    EXPECT_TRUE(view.warnings.empty());  // a text it cannot read is marked, not warned about
}

}  // namespace
}  // namespace maputil
