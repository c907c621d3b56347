#include "mapdata/CalibrationFile.h"

#include <array>
#include <charconv>
#include <fstream>
#include <string_view>

#include "mapdata/FileReplacement.h"
#include "mapdata/NumberText.h"

namespace maputil {
namespace {

enum Key { LongitudeZero, LatitudeZero, RatioX, RatioY, KeyCount };

constexpr std::array<std::string_view, KeyCount> kKeys = {
    "LongitudeZeroInPixel",
    "LatitudeZeroInPixel",
    "PixelRatioPerDegreeX",
    "PixelRatioPerDegreeY",
};

// One piece of a line as a text-mode read gives it: up to the line feed (kept), at most
// CalibrationLinePiece characters, with a CR before the LF dropped.
bool ReadPiece(std::streambuf& in, std::string& piece) {
    piece.clear();
    while (piece.size() < CalibrationLinePiece) {
        const auto c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            break;
        }
        const char ch = std::char_traits<char>::to_char_type(c);
        if (ch == '\r' && in.sgetc() == '\n') {
            continue;
        }
        piece.push_back(ch);
        if (ch == '\n') {
            break;
        }
    }
    return !piece.empty();
}

CalibrationReadResult ReadCalibration(std::streambuf& buffer) {
    std::array<bool, KeyCount> found{};
    MapCalibration calibration;
    std::string piece;
    piece.reserve(CalibrationLinePiece);

    auto allFound = [&] { return found[0] && found[1] && found[2] && found[3]; };
    while (!allFound() && ReadPiece(buffer, piece)) {
        // A line is a C string: a NUL byte ends it.
        const std::string_view line = std::string_view(piece).substr(0, piece.find('\0'));
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;  // a key without "=" has no value and does not count
        }
        const std::string_view value = line.substr(equals + 1);
        for (int key = 0; key < KeyCount; ++key) {
            if (line.find(kKeys[key]) == std::string_view::npos) {
                continue;
            }
            switch (key) {
                case LongitudeZero:
                    calibration.LongitudeZeroInPixel = ParseIntegerLikeAtoi(value);
                    break;
                case LatitudeZero:
                    calibration.LatitudeZeroInPixel = ParseIntegerLikeAtoi(value);
                    break;
                case RatioX:
                    calibration.PixelRatioPerDegreeX = static_cast<float>(ParseRealLikeAtof(value));
                    break;
                case RatioY:
                    calibration.PixelRatioPerDegreeY = static_cast<float>(ParseRealLikeAtof(value));
                    break;
            }
            found[key] = true;
        }
    }
    if (!allFound()) {
        return {CalibrationReadOutcome::Incomplete, {}};
    }
    return {CalibrationReadOutcome::Complete, calibration};
}

}  // namespace

CalibrationReadResult ReadCalibration(std::istream& in) {
    if (in.rdbuf() == nullptr) {
        return {CalibrationReadOutcome::Incomplete, {}};
    }
    return ReadCalibration(*in.rdbuf());
}

CalibrationReadResult ReadCalibrationFile(const std::filesystem::path& file) {
    // A bare file buffer: a scan reads hundreds of these, and a stream object costs more to
    // make than the read itself.
    std::filebuf buffer;
    if (buffer.open(file, std::ios::in | std::ios::binary) == nullptr) {
        return {CalibrationReadOutcome::NotOpened, {}};
    }
    try {
        return ReadCalibration(buffer);
    } catch (const std::ios_base::failure&) {
        // The buffer reports a failed read by throwing: a folder, or an I/O error.
        return {CalibrationReadOutcome::NotOpened, {}};
    }
}

std::string FormatCalibration(const MapCalibration& calibration) {
    // to_chars is locale-independent and rounds exactly as printf's "%.4f" does.
    auto integer = [](std::int32_t value) {
        std::array<char, 16> text{};
        const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
        return std::string(text.data(), result.ptr);
    };
    auto ratio = [](float value) {
        std::array<char, 400> text{};  // room for the widest double in fixed notation
        const auto result = std::to_chars(text.data(), text.data() + text.size(),
                                          static_cast<double>(value), std::chars_format::fixed, 4);
        return std::string(text.data(), result.ptr);
    };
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
