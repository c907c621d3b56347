#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controller/MapImageSource.h"
#include "controller/ToolPrompts.h"

namespace maputil::testing {

// A warning as the user reads it. A warning about a file has a second line with the file's
// path and what went wrong (`detail`); one expected without a detail matches either way, so a
// test names the detail only where the detail is what it checks.
struct ShownWarning {
    ShownWarning(std::string caption, std::string text,
                 std::optional<std::string> detail = std::nullopt)
        : caption(std::move(caption)), text(std::move(text)), detail(std::move(detail)) {}

    std::string caption;
    std::string text;
    std::optional<std::string> detail;

    friend bool operator==(const ShownWarning& a, const ShownWarning& b) {
        return a.caption == b.caption && a.text == b.text &&
               (!a.detail || !b.detail || *a.detail == *b.detail);
    }
};

// The last line of a warning's text, where it names a file ("path: reason"), is its detail.
ShownWarning WarningAsShown(std::string caption, const std::string& text);

// The warnings the tool shows, as the user reads them.
namespace warnings {
inline const ShownWarning NoDirectory{"Error Map", "Error with map directory, unable to load map",
                                      std::nullopt};
inline const ShownWarning NoMap{"Error Map", "Error no map found in map directory", std::nullopt};
inline const ShownWarning Unloadable{"Error Map", "Unable to load the Jpg image.", std::nullopt};
inline const ShownWarning WrongSize{
    "Error Map image size", "Error, the jpg background of the map must be 635x292", std::nullopt};
inline const ShownWarning Unwritable{
    "Error Map", "Unable to write the cfg file of the current map.", std::nullopt};
}  // namespace warnings

// Records what the controller asks of the window, and answers its questions from a script.
class FakePrompts : public ToolPrompts {
  public:
    // In English, as the tests read them.
    void ShowWarning(const ToolText& caption, const ToolText& text) override {
        warnings.push_back(WarningAsShown(caption.English(), text.English()));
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
