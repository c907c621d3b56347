#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "controller/ToolController.h"
#include "geometry/SampleRoutes.h"
#include "mapdata/CalibrationFile.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"
#include "support/ToolControllerFixture.h"

namespace maputil {
namespace {

using testing::CalibrationText;
using testing::FakeImage;
using testing::FileText;
using testing::ToolControllerTest;

using namespace testing::warnings;

// The aids of a calibration: pins, the fit, loupes, the graticule, coordinates as typed.
class CalibrationAids : public ToolControllerTest {
  protected:
    void SetUp() override {
        AddMap("World", 317, 146);
        OpenTool();
        controller.SetRoutesShown(false);
    }
};

TEST_F(CalibrationAids, ACrossOffTheImageOffersNoPinAtIt) {
    controller.SetPointText(0, "0", "-90");  // on the image's last row
    ASSERT_EQ(Now().points[0].cross, (PixelPoint{317, 291}));
    EXPECT_TRUE(Now().canPinAtCross[0]);
    controller.Nudge(NudgeDirection::Down, {});  // a row below it
    ASSERT_EQ(Now().points[0].cross, (PixelPoint{317, 292}));
    EXPECT_FALSE(Now().canPinAtCross[0]);
    EXPECT_TRUE(Now().canPin[0]);  // a pin where the user points still can go
}

TEST_F(CalibrationAids, APinIsARingJoinedToItsCrossAndMovingToItIsOneStep) {
    controller.PinPoint(0, {300, 60});  // no place typed: nothing to pin
    EXPECT_FALSE(Now().points[0].pin);
    controller.SetPointText(0, "12.5054", "41.8901");  // at (339, 78)
    EXPECT_TRUE(Now().canPin[0]);
    controller.PinPoint(0, {342, 75});
    const Scene pinned = Now();
    EXPECT_EQ(pinned.points[0].pin, (PixelPoint{342, 75}));
    EXPECT_EQ(pinned.marks.rings, (std::vector<MarkRing>{{{342, 75}, 4}}));
    EXPECT_EQ(pinned.marks.lines.back(), (MarkLine{{342, 75}, {339, 78}}));
    EXPECT_TRUE(pinned.canMoveToPin[0]);
    EXPECT_FALSE(pinned.canFit);

    controller.MoveZeroToPin(0);
    EXPECT_EQ(controller.Calibration(), ZeroPoint(320, 143));
    EXPECT_EQ(Now().points[0].readoutX, "342");
    EXPECT_EQ(Now().points[0].readoutY, "75");
    EXPECT_FALSE(Now().canMoveToPin[0]);
    controller.Undo();
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));

    controller.SetPointText(0, "12.5", "41.8901");  // another place: the pin goes
    EXPECT_FALSE(Now().points[0].pin);
    controller.PinPoint(0, {1, 1});
    controller.ChooseMap("World");  // another map, or the same again: the pin goes
    EXPECT_FALSE(Now().points[0].pin);
}

// Enter turning "12,5054" into "12.5054" is the tool's own spelling of the same place: the
// pin on it stays.
TEST_F(CalibrationAids, APinSurvivesTheDecimalSpellingOfItsPlace) {
    controller.SetPointText(0, "12,5054", "41,8901");
    controller.PinPoint(0, {342, 75});
    controller.ConfirmPointText(0, CoordinateField::Longitude);
    controller.ConfirmPointText(0, CoordinateField::Latitude);
    EXPECT_EQ(Now().points[0].longitudeText, "12.5054");
    EXPECT_EQ(Now().points[0].latitudeText, "41.8901");
    EXPECT_EQ(Now().points[0].pin, (PixelPoint{342, 75}));
}

TEST_F(CalibrationAids, AFitPutsBothCrossesOnTheirPinsThroughAWriteAndIsOneStep) {
    controller.SetPointText(0, "12.5054", "41.8901");   // Rome
    controller.SetPointText(1, "-73.9621", "40.7702");  // New York
    controller.PinPoint(0, {345, 80});
    controller.PinPoint(1, {185, 82});
    ASSERT_TRUE(Now().canFit);
    controller.FitToPins();
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_EQ(Now().points[0].readoutX + "," + Now().points[0].readoutY, "345,80");
    EXPECT_EQ(Now().points[1].readoutX + "," + Now().points[1].readoutY, "185,82");
    EXPECT_TRUE(Now().unsaved);

    controller.Write();
    controller.Refresh();
    EXPECT_EQ(Now().points[0].readoutX + "," + Now().points[0].readoutY, "345,80");
    EXPECT_EQ(Now().points[1].readoutX + "," + Now().points[1].readoutY, "185,82");
    EXPECT_NE(controller.Calibration().PixelRatioPerDegreeX, 1.7639f);

    controller.Undo();  // the history went with the refresh
    EXPECT_FALSE(Now().canUndo);
}

// Ratios with more decimals than Write keeps: after Write the tool holds what the file holds,
// so undo comes back to it and the next Write finds the file as it left it.
TEST_F(CalibrationAids, AfterAWriteTheToolHoldsTheRoundedValuesTheFileHolds) {
    folder.Write("World.cfg", CalibrationText(317, 146, "1.76391", "1.62224"));
    controller.Refresh();
    controller.Nudge(NudgeDirection::Up, {});
    controller.Write();
    EXPECT_EQ(controller.Calibration(), (MapCalibration{317, 145, 1.7639f, 1.6222f}));
    controller.Nudge(NudgeDirection::Up, {});
    controller.Undo();
    EXPECT_FALSE(Now().unsaved);
    controller.Nudge(NudgeDirection::Up, {});
    controller.Write();
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(folder.Read("World.cfg"), FileText(317, 144));
}

// The label takes a corner that no loupe covers, wherever the mouse is.
TEST_F(CalibrationAids, TheLabelKeepsClearOfTheLoupes) {
    controller.SetPointText(0, "12.5054", "41.8901");  // its loupe bottom left
    controller.SetPointText(1, "-73.9621", "-40");     // its loupe top right
    controller.SetLoupesShown(true);
    ASSERT_EQ(Now().loupes.size(), 2u);
    EXPECT_EQ(Now().label.corner, MapCorner::BottomRight);
    controller.HoverAt(PixelPoint{600, 280});  // the label would go top left
    EXPECT_EQ(Now().label.corner, MapCorner::TopLeft);
    controller.HoverAt(PixelPoint{600, 10});  // ...and here bottom left, a loupe's corner
    EXPECT_NE(Now().label.corner, MapCorner::BottomLeft);
    EXPECT_NE(Now().label.corner, MapCorner::TopRight);
}

// A zero point at the edge of 32 bits stays there: a drag or a move to a pin never wraps it.
TEST_F(CalibrationAids, TheZeroPointNeverWrapsAtTheEdgeOf32Bits) {
    folder.Write("World.cfg", CalibrationText(2147483640, -2147483640, "1.7639", "1.6222"));
    controller.Refresh();
    controller.BeginDrag({100, 100});
    controller.DragTo({130, 70});
    controller.EndDrag();
    EXPECT_EQ(controller.Calibration().LongitudeZeroInPixel, 2147483647);
    EXPECT_EQ(controller.Calibration().LatitudeZeroInPixel, -2147483647 - 1);
}

TEST_F(CalibrationAids, AFitOfPlacesOnOneLatitudeIsRefusedWithAMessage) {
    controller.SetPointText(0, "10", "40");
    controller.SetPointText(1, "20", "40");
    controller.PinPoint(0, {300, 60});
    controller.PinPoint(1, {320, 62});
    controller.FitToPins();
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0].caption, "Fit to pins");
    EXPECT_EQ(controller.Calibration(), ZeroPoint(317, 146));
    EXPECT_FALSE(Now().canUndo);
}

// The label, with the mouse away: the zero point and the ratios always, then what the pins
// say (numbered as the user numbered them) or, on a world map, how far its edges miss.
TEST_F(CalibrationAids, TheLabelTellsTheZeroPointThePinsAndTheEdges) {
    folder.Write("Europe.cfg", CalibrationText(100, 200, "10.0000", "10.0000"));
    folder.Write("Europe.jpg", FakeImage());
    controller.Refresh();
    const std::string zero = "zero 317, 146   ratio 1.7639 \u00d7 1.6222   ";
    const struct {
        const char* what;
        bool pin1;
        bool pin2;
        bool graticule;
        const char* map;
        std::string label;
    } cases[] = {
        {"two pins", true, true, false, "World",
         zero + "pin 1 +1.0, +0.0 px   pin 2 -1.0, +0.0 px   after shift +1.0, +0.0   "
                "no shift fixes: ratio x 1.7926"},
        {"pin 2 alone", false, true, false, "World",
         zero + "pin 2 +0.0, +0.0 px   after shift +0.0, +0.0"},
        {"world edges", false, false, true, "World",
         zero + "180\u00b0W on the edge, 180\u00b0E on the edge   "
                "90\u00b0N on the edge, 90\u00b0S on the edge"},
        {"regional map", false, false, true, "Europe",
         "zero 100, 200   ratio 10.0000 \u00d7 10.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        controller.ChooseMap(c.map);
        controller.SetPointText(0, "12.5054", "41.8901");   // (339, 78) on World
        controller.SetPointText(1, "-73.9621", "40.7702");  // (186, 79)
        if (c.pin1) {
            controller.PinPoint(0, {341, 78});
        }
        if (c.pin2) {
            controller.PinPoint(1, {186, 79});
        }
        controller.SetGraticuleShown(c.graticule);
        EXPECT_EQ(Now().label.text, c.label);
        controller.SetPointText(0, "", "");
        controller.SetPointText(1, "", "");
    }
}

TEST_F(CalibrationAids, LoupesFollowTheCrossesAndCostNothingWhileOff) {
    controller.SetPointText(0, "12.5054", "41.8901");  // (339, 78): top right of centre
    EXPECT_TRUE(Now().loupes.empty());
    controller.SetLoupesShown(true);
    ASSERT_EQ(Now().loupes.size(), 1u);
    EXPECT_EQ(Now().loupes[0].source, (MarkBox{324, 63, 355, 94}));
    EXPECT_EQ(Now().loupes[0].target.left, 5);  // bottom left, farthest from it
    EXPECT_EQ(Now().loupes[0].target.bottom, 292 - 5);
    controller.Nudge(NudgeDirection::Right, {});
    EXPECT_EQ(Now().loupes[0].source.left, 325);
    controller.SetLoupesShown(false);
    EXPECT_TRUE(Now().loupes.empty());
}

TEST(Loupes, EachCrossOnTheImageGetsACornerOfItsOwn) {
    // Both in the top left quarter: the second takes the farthest corner still free.
    const auto loupes = LayOutLoupes(std::vector<PixelPoint>{{100, 60}, {110, 70}});
    ASSERT_EQ(loupes.size(), 2u);
    EXPECT_NE(loupes[0].target, loupes[1].target);
    EXPECT_GT(loupes[0].target.left, 635 / 2);  // bottom right, the farthest
    EXPECT_GT(loupes[0].target.top, 292 / 2);
    // A cross off the image has nothing to magnify.
    EXPECT_TRUE(LayOutLoupes(std::vector<PixelPoint>{{-1, 60}, {100, 292}}).empty());
}

TEST_F(CalibrationAids, TheGraticuleLiesUnderTheMarksAndTellsTheMissAt180) {
    EXPECT_TRUE(Now().marks.guides.empty());
    controller.SetGraticuleShown(true);
    const auto& guides = Now().marks.guides;
    const auto equator = std::find_if(guides.begin(), guides.end(), [](const MarkGuide& g) {
        return g.row && g.label == "0\u00b0";
    });
    ASSERT_NE(equator, guides.end());
    EXPECT_EQ(equator->pixel, 146);
    EXPECT_EQ(equator->style, GuideStyle::Major);
    EXPECT_NE(Now().label.text.English().find("180\u00b0W"), std::string::npos);
    // The minor lines, every 30 degrees, are fainter.
    EXPECT_TRUE(std::any_of(guides.begin(), guides.end(), [](const MarkGuide& g) {
        return !g.row && g.label == "30\u00b0E" && g.style == GuideStyle::Minor;
    }));
    controller.Nudge(NudgeDirection::Down, {});
    // One scene for both ends of the search: each call of Now() makes another.
    const Scene nudged = Now();
    const auto moved =
        std::find_if(nudged.marks.guides.begin(), nudged.marks.guides.end(),
                     [](const MarkGuide& g) { return g.row && g.label == "0\u00b0"; });
    ASSERT_NE(moved, nudged.marks.guides.end());
    EXPECT_EQ(moved->pixel, 147);
}

TEST_F(CalibrationAids, CoordinatesAsPeopleWriteThemAndCitiesBecomeDecimalOnEnter) {
    struct Case {
        const char* longitude;
        const char* latitude;
        CoordinateField confirmed;
        const char* longitudeAfter;
        const char* latitudeAfter;
        bool drawn;
    };
    const Case cases[] = {
        {"0\u00b07'39\"W", "51\u00b030'N", CoordinateField::Longitude, "-0.1275", "51\u00b030'N",
         true},
        {"12,4964", "41.9028", CoordinateField::Longitude, "12.4964", "41.9028", true},
        {"", "41.9028 N, 12.4964 E", CoordinateField::Latitude, "12.4964", "41.9028", true},
        {"41.9028, 12.4964", "", CoordinateField::Longitude, "12.4964", "41.9028", true},
        // A city's name, ASCII case and spaces aside, fills both fields with its place.
        {"Rome", "41.9", CoordinateField::Longitude, "12.5054", "41.8901", true},
        {"  rOME ", "", CoordinateField::Longitude, "12.5054", "41.8901", true},
        {"", "new york", CoordinateField::Latitude, "-73.9621", "40.7702", true},
        {"Romeo", "41.9", CoordinateField::Longitude, "Romeo", "41.9", false},
        {"51'30", "0", CoordinateField::Longitude, "51'30", "0", false},
    };
    for (const Case& c : cases) {
        controller.SetPointText(0, c.longitude, c.latitude);
        controller.ConfirmPointText(0, c.confirmed);
        const PointScene point = Now().points[0];
        EXPECT_EQ(point.longitudeText, c.longitudeAfter) << c.longitude;
        EXPECT_EQ(point.latitudeText, c.latitudeAfter) << c.longitude;
        EXPECT_EQ(!point.readoutX.empty(), c.drawn) << c.longitude;
        EXPECT_EQ(point.longitudeProblem.empty(), c.drawn) << c.longitude;
    }
    EXPECT_TRUE(view.warnings.empty());  // a text it cannot read is marked, not warned about
}

TEST_F(CalibrationAids, EveryMapNotListedIsGivenWithItsReason) {
    folder.Write("NoImage.cfg", CalibrationText(1, 2, "3", "4"));
    folder.Write("Short.cfg", "LongitudeZeroInPixel=1\nPixelRatioPerDegreeY=2\n");
    folder.Write("Short.jpg", FakeImage());
    controller.Refresh();
    EXPECT_EQ(controller.MapsNotListedText(),
              "NoImage.cfg: no image beside it\n"
              "Short.cfg: missing LatitudeZeroInPixel, PixelRatioPerDegreeX\n");
}

}  // namespace
}  // namespace maputil
