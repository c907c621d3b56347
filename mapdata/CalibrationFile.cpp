#include "mapdata/CalibrationFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "mapdata/FileReplacement.h"
#include "mapdata/NumberText.h"
#include "mapdata/RegularFile.h"

namespace maputil {
namespace {

enum Key { LongitudeZero, LatitudeZero, RatioX, RatioY, KeyCount };

// Most calibration files are a hundred bytes or so: they are read without touching the heap.
constexpr std::size_t kSmallFile = 1024;

constexpr std::size_t kShortestKey =
    std::min({CalibrationKeys[0].size(), CalibrationKeys[1].size(), CalibrationKeys[2].size(),
              CalibrationKeys[3].size()});
static_assert([] {
    for (const auto key : CalibrationKeys) {
        if (key.front() != 'L' && key.front() != 'P') {
            return false;
        }
    }
    return true;
}());

void TakeValue(Key key, std::string_view value, MapCalibration& calibration) {
    switch (key) {
        case LongitudeZero:
            calibration.LongitudeZeroInPixel = ParseIntegerLikeAtoi(value);
            break;
        case LatitudeZero:
            calibration.LatitudeZeroInPixel = ParseIntegerLikeAtoi(value);
            break;
        case RatioX:
            calibration.PixelRatioPerDegreeX = static_cast<float>(ParseDecimalReal(value));
            break;
        case RatioY:
            calibration.PixelRatioPerDegreeY = static_cast<float>(ParseDecimalReal(value));
            break;
        case KeyCount:
            break;
    }
}

}  // namespace

CalibrationReadResult ReadCalibrationBytes(std::string_view bytes) {
    bytes = bytes.substr(0, CalibrationFileLimit);
    std::array<bool, KeyCount> found{};
    MapCalibration calibration;
    auto allFound = [&] {
        return std::all_of(found.begin(), found.end(), [](bool f) { return f; });
    };

    std::size_t at = 0;
    while (!allFound() && at < bytes.size()) {
        // One pass finds the line's end, where its text ends (a line is a C string: a NUL byte
        // ends it) and its first "=".
        std::size_t end = at;
        std::size_t textEnd = std::string_view::npos;
        std::size_t equals = std::string_view::npos;
        for (; end < bytes.size(); ++end) {
            const char c = bytes[end];
            if (c == '\n' || c == '\r') {
                break;
            }
            if (c == '\0' && textEnd == std::string_view::npos) {
                textEnd = end;
            } else if (c == '=' && equals == std::string_view::npos &&
                       textEnd == std::string_view::npos) {
                equals = end;
            }
        }
        const std::string_view text = bytes.substr(at, std::min(end, textEnd) - at);
        const std::size_t lineStart = at;
        at = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n') {
            ++at;
        }
        if (equals == std::string_view::npos) {
            continue;  // a key without "=" has no value and does not count
        }
        const std::string_view value = text.substr(equals - lineStart + 1);
        std::array<bool, KeyCount> inLine{};
        for (std::size_t i = 0; i + kShortestKey <= text.size(); ++i) {
            if (text[i] != 'L' && text[i] != 'P') {
                continue;  // the first letters of the keys
            }
            const std::string_view rest = text.substr(i);
            for (int key = 0; key < KeyCount; ++key) {
                inLine[key] = inLine[key] || rest.starts_with(CalibrationKeys[key]);
            }
        }
        for (int key = 0; key < KeyCount; ++key) {
            if (inLine[key]) {
                TakeValue(static_cast<Key>(key), value, calibration);
                found[key] = true;
            }
        }
    }
    CalibrationReadResult result;
    if (!allFound()) {
        result.outcome = CalibrationReadOutcome::Incomplete;
        for (int key = 0; key < KeyCount; ++key) {
            if (!found[key]) {
                result.missingKeys.push_back(CalibrationKeys[key]);
            }
        }
        return result;
    }
    result.outcome = CalibrationReadOutcome::Complete;
    result.calibration = calibration;
    return result;
}

CalibrationReadResult ReadCalibration(std::istream& in) {
    std::string bytes;
    if (std::streambuf* buffer = in.rdbuf()) {
        std::array<char, kSmallFile> chunk;
        while (bytes.size() < CalibrationFileLimit) {
            const auto want = static_cast<std::streamsize>(
                std::min(chunk.size(), CalibrationFileLimit - bytes.size()));
            const std::streamsize got = buffer->sgetn(chunk.data(), want);
            if (got <= 0) {
                break;
            }
            bytes.append(chunk.data(), static_cast<std::size_t>(got));
        }
    }
    return ReadCalibrationBytes(bytes);
}

CalibrationReadResult ReadCalibrationFile(RegularFile& file) {
    std::array<char, kSmallFile> small;
    const auto got = file.Read(small.data(), small.size());
    if (!got) {
        return {};
    }
    if (*got < small.size()) {
        return ReadCalibrationBytes(std::string_view(small.data(), *got));
    }
    std::string bytes(small.data(), small.size());
    if (!file.ReadUpTo(CalibrationFileLimit, bytes)) {
        return {};
    }
    return ReadCalibrationBytes(bytes);
}

CalibrationReadResult ReadCalibrationFile(const std::filesystem::path& file) {
    auto opened = RegularFile::Open(file);
    if (!opened) {
        return {};
    }
    return ReadCalibrationFile(*opened);
}

std::string FormatCalibration(const MapCalibration& calibration) {
    // to_chars is locale-independent and rounds exactly as printf's "%.4f" does.
    auto integer = [](std::int32_t value) {
        std::array<char, 16> text{};
        const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
        return std::string(text.data(), result.ptr);
    };
    auto ratio = [](float value) { return FormatFixed(static_cast<double>(value), 4); };
    std::string out;
    out.reserve(128);
    out += "LongitudeZeroInPixel    =" + integer(calibration.LongitudeZeroInPixel) + "\r\n";
    out += "LatitudeZeroInPixel     =" + integer(calibration.LatitudeZeroInPixel) + "\r\n";
    out += "PixelRatioPerDegreeX    =" + ratio(calibration.PixelRatioPerDegreeX) + "\r\n";
    out += "PixelRatioPerDegreeY    =" + ratio(calibration.PixelRatioPerDegreeY) + "\r\n";
    return out;
}

bool WriteCalibrationFile(const std::filesystem::path& file, const MapCalibration& calibration) {
    return ReplaceFileContents(file, FormatCalibration(calibration));
}

}  // namespace maputil
