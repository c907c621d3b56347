/*
 * Sets up a ToolController without any window: a temporary folder for its maps, and fakes for the
 * prompts and the image source. A test adds maps, opens the tool on the folder, and then looks at
 * the controller's scene or at the files.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "controller/ToolController.h"
#include "support/FakePrompts.h"
#include "support/TempFolder.h"

namespace maputil::testing {

inline constexpr const char* kToolCaption = "Tool 1.0";

// A calibration file as Write leaves it, with the sample ratios.
inline std::string FileText(int zeroX, int zeroY) {
    // These lines end in CRLF, while AddMap writes LF, so a file still as AddMap left it does not
    // equal this text even with the same values.
    return "LongitudeZeroInPixel    =" + std::to_string(zeroX) +
           "\r\n"
           "LatitudeZeroInPixel     =" +
           std::to_string(zeroY) +
           "\r\n"
           "PixelRatioPerDegreeX    =1.7639\r\n"
           "PixelRatioPerDegreeY    =1.6222\r\n";
}

// A controller on a folder of its own, with fake prompts and images.
class ToolControllerTest : public ::testing::Test {
  protected:
    void AddMap(const std::string& name, int zeroX, int zeroY,
                const std::string& image = FakeImage()) {
        folder.Write(name + ".cfg", CalibrationText(zeroX, zeroY, "1.7639", "1.6222"));
        folder.Write(name + ".jpg", image);
    }

    void OpenTool() {
        controller.Start(folder.Path());
        controller.Open();
    }

    void OpenWorldAndEurope() {
        AddMap("World", 317, 146);
        AddMap("Europe", 100, 200);
        OpenTool();
    }

    Scene Now() const { return controller.CurrentScene(); }
    // The ratios are the float values of the texts AddMap writes.
    MapCalibration ZeroPoint(int x, int y) const { return {x, y, 1.7639f, 1.6222f}; }

    // The order matters: the controller is built from view and images, so they come before it, and
    // it is destroyed before them and the folder.
    TempFolder folder;
    FakePrompts view;
    FakeImageSource images;
    ToolController controller{view, images, kToolCaption};
};

}  // namespace maputil::testing
