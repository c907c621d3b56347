#include "support/FakePrompts.h"

#include <cstdio>

#include "support/TempFolder.h"

namespace maputil::testing {

Answer FakePrompts::Ask(const ToolText& question) {
    questions.push_back(question.English());
    if (answers.empty()) {
        return Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

OutsideChangeAnswer FakePrompts::AskAboutOutsideChange(const ToolText& question) {
    questions.push_back(question.English());
    if (outsideChangeAnswers.empty()) {
        return OutsideChangeAnswer::Cancel;
    }
    const OutsideChangeAnswer answer = outsideChangeAnswers.front();
    outsideChangeAnswers.pop_front();
    return answer;
}

std::optional<ImageSize> FakeImageSource::Load(const std::filesystem::path& file) {
    loaded.push_back(file);
    shown.reset();
    const std::string content = ReadWholeFile(file);
    int width = 0;
    int height = 0;
    char separator = 0;
    if (std::sscanf(content.c_str(), "%dx%d%c", &width, &height, &separator) != 2) {
        return std::nullopt;
    }
    shown = file;
    return ImageSize{width, height};
}

std::string FakeImage(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace maputil::testing
