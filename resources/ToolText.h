#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/ToolTexts.h"

namespace maputil {

// A text the tool shows, kept as the patterns of ToolTexts.h it is made of and the values that
// fill them, so that the window can show it in the user's language: it translates each
// pattern (in TextsContext) before filling it. English() is the text as the patterns have it.
class ToolText {
  public:
    ToolText() = default;
    // A pattern of ToolTexts.h, its %1 ... %9 filled by the values, each translated in turn.
    ToolText(std::string_view pattern, std::vector<ToolText> values = {})  // NOLINT: implicit
        : pieces_{{std::string(pattern), true, std::move(values)}} {}

    // A value that reads the same in every language: a number, a map's name.
    static ToolText Verbatim(std::string text) {
        ToolText verbatim;
        verbatim.pieces_.push_back({std::move(text), false, {}});
        return verbatim;
    }

    // Joined one after the other.
    ToolText& operator+=(const ToolText& next) {
        pieces_.insert(pieces_.end(), next.pieces_.begin(), next.pieces_.end());
        return *this;
    }
    friend ToolText operator+(ToolText first, const ToolText& next) { return first += next; }

    struct Piece {
        std::string text;  // a pattern, or a verbatim value
        bool translatable = false;
        std::vector<ToolText> values;

        friend bool operator==(const Piece&, const Piece&);
    };
    const std::vector<Piece>& Pieces() const { return pieces_; }
    bool empty() const { return English().empty(); }

    // Every piece, in the language of the patterns, filled by a translator of its own.
    template <typename Translate>
    std::string Rendered(const Translate& translate) const {
        std::string out;
        for (const Piece& piece : pieces_) {
            if (!piece.translatable) {
                out += piece.text;
                continue;
            }
            std::vector<std::string> filled;
            for (const ToolText& value : piece.values) {
                filled.push_back(value.Rendered(translate));
            }
            out += FilledFrom(translate(piece.text), filled);
        }
        return out;
    }
    std::string English() const {
        return Rendered([](const std::string& pattern) { return pattern; });
    }

    friend bool operator==(const ToolText&, const ToolText&) = default;
    // Tests read a text as the English user does.
    friend bool operator==(const ToolText& text, std::string_view english) {
        return text.English() == english;
    }
    friend std::ostream& operator<<(std::ostream& out, const ToolText& text) {
        return out << text.English();
    }

  private:
    static std::string FilledFrom(const std::string& pattern,
                                  const std::vector<std::string>& values);

    std::vector<Piece> pieces_;
};

inline bool operator==(const ToolText::Piece& a, const ToolText::Piece& b) {
    return a.text == b.text && a.translatable == b.translatable && a.values == b.values;
}

inline std::string ToolText::FilledFrom(const std::string& pattern,
                                        const std::vector<std::string>& values) {
    const std::vector<std::string_view> views(values.begin(), values.end());
    return Filled(pattern, views);
}

}  // namespace maputil
