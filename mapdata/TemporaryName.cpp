/*
 * Builds the fixed part of a temporary file's name from the target's name, and recognises such
 * names by rebuilding that part and comparing. Both directions share TemporaryNameStem, so a
 * format change there reaches both.
 */
#include "mapdata/TemporaryName.h"

#include <cstdint>

namespace maputil {
namespace {

// FNV-1a: stable across platforms and runs, which a leftover's name must be.
std::uint64_t HashName(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up would hash differently where char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string TemporaryNameStem(std::string_view fileName) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string stem = ".";
    stem += fileName.substr(0, TemporaryNameKeptBytes);
    stem += '~';
    const std::uint64_t hash = HashName(fileName);
    // Highest four bits first, leading zeros kept, so the length stays 16 digits.
    for (int shift = 60; shift >= 0; shift -= 4) {
        stem += kHex[(hash >> shift) & 0xF];
    }
    stem += '.';
    return stem;
}

bool IsTemporaryNameOf(std::string_view candidate, std::string_view fileName) {
    const std::string stem = TemporaryNameStem(fileName);
    if (candidate.size() != stem.size() + TemporaryNameRandomLength ||
        !candidate.starts_with(stem)) {
        return false;
    }
    for (const char c : candidate.substr(stem.size())) {
        if (!IsLetterOrDigit(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace maputil
