#include "mapdata/CalibrationFile.h"

#include <cerrno>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "mapdata/FileReplacement.h"
#include "mapdata/NumberText.h"
#include "mapdata/RegularFile.h"

namespace maputil {
namespace {

enum Key { LongitudeZero, LatitudeZero, RatioX, RatioY, KeyCount };

// Most calibration files are a hundred bytes or so: one read of this takes them whole.
constexpr std::size_t kSmallFile = 1024;

constexpr std::size_t kShortestKey =
    std::min({CalibrationKeys[0].size(), CalibrationKeys[1].size(), CalibrationKeys[2].size(),
              CalibrationKeys[3].size()});

// Whether the value fits the calibration's type; it is taken either way.
bool TakeValue(Key key, std::string_view value, MapCalibration& calibration) {
    const auto ratio = [&](float& into) {
        into = static_cast<float>(ParseDecimalReal(value));
        return std::isfinite(into);
    };
    const auto zero = [&](std::int32_t& into) {
        const auto read = ParseIntegerIfItFits(value);
        into = read.value_or(ParseIntegerLikeAtoi(value));
        return read.has_value();
    };
    switch (key) {
        case LongitudeZero:
            return zero(calibration.LongitudeZeroInPixel);
        case LatitudeZero:
            return zero(calibration.LatitudeZeroInPixel);
        case RatioX:
            return ratio(calibration.PixelRatioPerDegreeX);
        case RatioY:
            return ratio(calibration.PixelRatioPerDegreeY);
        case KeyCount:
            break;
    }
    return true;
}

// Where the first letter after the first that can begin a key ("L" or "P") stands in a key.
constexpr std::size_t NextStartInside(std::string_view key) {
    for (std::size_t i = 1; i < key.size(); ++i) {
        if (key[i] == 'L' || key[i] == 'P') {
            return i;
        }
    }
    return key.size();
}

// The keys a line's text holds, anywhere in it, overlapping or not.
std::array<bool, KeyCount> KeysIn(std::string_view text) {
    // Spelt out so that each comparison is of a length known here, which the compiler does in
    // a few word compares instead of a call.
    static_assert(CalibrationKeys[LongitudeZero] == "LongitudeZeroInPixel" &&
                  CalibrationKeys[LatitudeZero] == "LatitudeZeroInPixel" &&
                  CalibrationKeys[RatioX] == "PixelRatioPerDegreeX" &&
                  CalibrationKeys[RatioY] == "PixelRatioPerDegreeY");
    constexpr std::string_view kLongitude = "LongitudeZeroInPixel";
    constexpr std::string_view kLatitude = "LatitudeZeroInPixel";
    constexpr std::string_view kRatio = "PixelRatioPerDegree";
    constexpr std::size_t kAfterLongitude = NextStartInside(kLongitude);
    constexpr std::size_t kAfterLatitude = NextStartInside(kLatitude);
    constexpr std::size_t kAfterRatio = NextStartInside(kRatio);
    std::array<bool, KeyCount> inLine{};
    if (text.size() < kShortestKey) {
        return inLine;
    }
    const char* const p = text.data();
    const std::size_t size = text.size();
    auto at = [&](std::size_t i, std::string_view key) {
        return size - i >= key.size() && std::memcmp(p + i, key.data(), key.size()) == 0;
    };
    // Where a key may start: no key fits after the last of these. Inside a key just found,
    // only its own "L"s and "P"s can start another, so the search goes on from the first.
    const std::size_t last = size - kShortestKey;
    for (std::size_t i = 0; i <= last;) {
        const char c = p[i];
        if (c == 'L') {
            if (at(i, kLongitude)) {
                inLine[LongitudeZero] = true;
                i += kAfterLongitude;
            } else if (at(i, kLatitude)) {
                inLine[LatitudeZero] = true;
                i += kAfterLatitude;
            } else {
                ++i;
            }
        } else if (c == 'P' && size - i > kRatio.size() && at(i, kRatio)) {
            const char axis = p[i + kRatio.size()];
            inLine[RatioX] |= axis == 'X';
            inLine[RatioY] |= axis == 'Y';
            i += kAfterRatio;
        } else {
            ++i;
        }
    }
    return inLine;
}

// Where the next byte of one value is, from a position on.
class NextByte {
  public:
    NextByte(char byte, const char* begin, std::size_t size)
        : byte_(byte), begin_(begin), size_(size) {}

    // The first such byte at or after `from`, or the size when there is none.
    std::size_t From(std::size_t from) {
        if (next_ < from || !searched_) {
            const void* hit = std::memchr(begin_ + from, byte_, size_ - from);
            next_ = hit == nullptr
                        ? size_
                        : static_cast<std::size_t>(static_cast<const char*>(hit) - begin_);
            searched_ = true;
        }
        return next_;
    }

  private:
    char byte_;
    const char* begin_;
    std::size_t size_;
    std::size_t next_ = 0;
    bool searched_ = false;
};

}  // namespace

CalibrationReadResult ReadCalibrationBytes(std::string_view bytes) {
    bytes = bytes.substr(0, CalibrationFileLimit);
    std::array<bool, KeyCount> found{};
    std::array<bool, KeyCount> fits{};
    MapCalibration calibration;
    auto allFound = [&] {
        return std::all_of(found.begin(), found.end(), [](bool f) { return f; });
    };

    // memchr looks at many bytes a step. The next line end, carriage return and NUL are each
    // looked for again only once passed, so a file of a single kind of line end or of one long
    // line still costs one pass over its bytes.
    const char* const begin = bytes.data();
    const std::size_t size = bytes.size();
    NextByte nextLf('\n', begin, size);
    NextByte nextCr('\r', begin, size);
    NextByte nextNul('\0', begin, size);

    std::size_t at = 0;
    while (!allFound() && at < size) {
        const std::size_t end = std::min(nextLf.From(at), nextCr.From(at));
        // A line is a C string: a NUL byte ends its text, and its "=" must come before it.
        const std::size_t textEnd = std::min(end, nextNul.From(at));
        const std::string_view text(begin + at, textEnd - at);
        at = end + 1;
        if (end < size && begin[end] == '\r' && at < size && begin[at] == '\n') {
            ++at;
        }
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            continue;  // a key without "=" has no value and does not count
        }
        const std::string_view value = text.substr(equals + 1);
        const std::array<bool, KeyCount> inLine = KeysIn(text);
        for (int key = 0; key < KeyCount; ++key) {
            if (inLine[key]) {
                fits[key] = TakeValue(static_cast<Key>(key), value, calibration);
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
    for (int key = 0; key < KeyCount; ++key) {
        if (!fits[key]) {
            result.unfitKeys.push_back(CalibrationKeys[key]);
        }
    }
    if (!result.unfitKeys.empty()) {
        result.outcome = CalibrationReadOutcome::ValueDoesNotFit;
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

bool ReadCalibrationFileBytes(RegularFile& file, std::string& bytes) {
    // Most files end within the first read; a larger one is read on up to the limit.
    bytes.resize(kSmallFile);
    const auto got = file.Read(bytes.data(), bytes.size());
    if (!got) {
        return false;
    }
    bytes.resize(*got);
    return *got < kSmallFile || file.ReadUpTo(CalibrationFileLimit, bytes);
}

CalibrationReadResult ReadCalibrationFile(RegularFile& file) {
    std::string bytes;
    if (!ReadCalibrationFileBytes(file, bytes)) {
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

namespace {

bool ReadsBackAs(std::string_view bytes, const MapCalibration& calibration) {
    // An infinity would be near anything by the measure below.
    if (!std::isfinite(calibration.PixelRatioPerDegreeX) ||
        !std::isfinite(calibration.PixelRatioPerDegreeY)) {
        return false;
    }
    const CalibrationReadResult back = ReadCalibrationBytes(bytes);
    // Four decimals are kept: the written ratio is off by at most half the last of them, and
    // by the 32-bit float's own rounding of what is read.
    const auto near = [](float read, float written) {
        const double difference = std::fabs(static_cast<double>(read) - written);
        return difference <= 0.00005 + std::fabs(static_cast<double>(written)) * 0x1p-23;
    };
    return back.outcome == CalibrationReadOutcome::Complete &&
           back.calibration.LongitudeZeroInPixel == calibration.LongitudeZeroInPixel &&
           back.calibration.LatitudeZeroInPixel == calibration.LatitudeZeroInPixel &&
           near(back.calibration.PixelRatioPerDegreeX, calibration.PixelRatioPerDegreeX) &&
           near(back.calibration.PixelRatioPerDegreeY, calibration.PixelRatioPerDegreeY);
}

}  // namespace

bool ReadsBackAsWritten(const MapCalibration& calibration) {
    return ReadsBackAs(FormatCalibration(calibration), calibration);
}

bool WriteCalibrationFile(const std::filesystem::path& file, const MapCalibration& calibration) {
    const std::string bytes = FormatCalibration(calibration);
    if (!ReadsBackAs(bytes, calibration)) {
        errno = ERANGE;
        return false;
    }
    return ReplaceFileContents(file, bytes);
}

}  // namespace maputil
