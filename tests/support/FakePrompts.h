#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "controller/MapImageSource.h"
#include "controller/ToolPrompts.h"

namespace maputil::testing {

struct ShownWarning {
    std::string caption;
    std::string text;
    friend bool operator==(const ShownWarning&, const ShownWarning&) = default;
};

// The warnings the tool shows, as the user reads them.
namespace warnings {
inline const ShownWarning NoDirectory{"Error Map", "Error with map directory, unable to load map"};
inline const ShownWarning NoMap{"Error Map", "Error no map found in map directory"};
inline const ShownWarning Unloadable{"Error Map", "Unable to load the Jpg image."};
inline const ShownWarning WrongSize{"Error Map image size",
                                    "Error, the jpg background of the map must be 635x292"};
inline const ShownWarning Unwritable{"Error Map",
                                     "Unable to write the cfg file of the current map."};
}  // namespace warnings

// Records what the controller asks of the window, and answers its questions from a script.
class FakePrompts : public ToolPrompts {
  public:
    // In English, as the tests read them.
    void ShowWarning(const ToolText& caption, const ToolText& text) override {
        warnings.push_back({caption.English(), text.English()});
    }
    // The next scripted answer; a question nobody expected is answered Cancel and recorded.
    Answer Ask(const ToolText& question) override;
    // Recorded with the other questions; answered from its own script, Cancel when it is empty.
    OutsideChangeAnswer AskAboutOutsideChange(const ToolText& question) override;
    void CloseTool() override { ++closeCount; }

    std::vector<ShownWarning> warnings;
    std::vector<std::string> questions;
    std::deque<Answer> answers;
    std::deque<OutsideChangeAnswer> outsideChangeAnswers;
    int closeCount = 0;
};

// Reads the fixture's stand-in image files, whose whole content is "<width>x<height>";
// anything else does not load.
class FakeImageSource : public MapImageSource {
  public:
    std::optional<ImageSize> Load(const std::filesystem::path& file) override;
    void Drop() override { shown.reset(); }

    std::vector<std::filesystem::path> loaded;
    std::optional<std::filesystem::path> shown;  // the image on screen
};

std::string FakeImage(int width = 635, int height = 292);

}  // namespace maputil::testing
