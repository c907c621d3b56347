/*
 * Makes file name bytes fit to display as UTF-8. A name that is already valid UTF-8 passes
 * unchanged, and any other is read as Latin-1, where every byte has a character, so the conversion
 * cannot fail. ShownMapNames does this for a whole list and then marks converted names that would
 * look like another entry.
 */
#include "controller/ShownMapName.h"

#include <algorithm>
#include <cstdint>

namespace maputil {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes E9.
            code = (code << 6) | (next & 0x3Fu);
        }
        // The lead byte alone does not rule out every overlong form: E0 80 80 decodes to 0, below
        // the 0x800 that needs three bytes.
        const std::uint32_t smallest = length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u;
        if (code < smallest || code > 0x10FFFFu || (code >= 0xD800u && code <= 0xDFFFu)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string FromLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            // The reverse of the decoding above: E9 becomes C3 A9. No byte grows to more than two,
            // hence the reserve.
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::string ShownMapName(std::string_view name) {
    return IsUtf8(name) ? std::string(name) : FromLatin1(name);
}

std::vector<std::string> ShownMapNames(const std::vector<std::string>& names) {
    std::vector<std::string> shown;
    shown.reserve(names.size());
    for (const std::string& name : names) {
        shown.push_back(ShownMapName(name));
    }
    // A second pass, because a lookalike may come later in the list. The count includes the name
    // itself, so only more than one means a clash. For the names C3 A9 and E9, both shown alike,
    // just the second gets the suffix.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (IsUtf8(names[i])) {
            continue;
        }
        // Latin-1 gives each byte its own character, so only a UTF-8 name can look the same.
        const bool lookalike = std::count(shown.begin(), shown.end(), shown[i]) > 1;
        if (lookalike) {
            shown[i] += " (Latin-1)";
        }
    }
    return shown;
}

}  // namespace maputil
