// The calibration reader on any bytes, the writer/reader round trip on every calibration
// the bytes give (and which of them the writer refuses), and the decimal number reader on the
// bytes as text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "CalibrationProperty.h"
#include "mapdata/CalibrationFile.h"
#include "mapdata/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace maputil;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const CalibrationReadResult read = ReadCalibration(in);
    if (read.outcome == CalibrationReadOutcome::Complete) {
        fuzz::CheckWriteReadRoundTrip(read.calibration);
        // Whatever the reader takes as a calibration, the writer writes.
        if (!ReadsBackAsWritten(read.calibration)) {
            std::abort();
        }
    }
    // The raw bytes as a calibration reach values no text does (NaNs, denormals, limits).
    if (size >= sizeof(MapCalibration)) {
        MapCalibration raw;
        std::memcpy(&raw, data, sizeof raw);
        fuzz::CheckWriteReadRoundTrip(raw);
        // Only a ratio that is not finite reads back as another value ("inf" as 0).
        if (ReadsBackAsWritten(raw) !=
            (std::isfinite(raw.PixelRatioPerDegreeX) && std::isfinite(raw.PixelRatioPerDegreeY))) {
            std::abort();
        }
    }
    // The bytes as a typed number, up to the NUL that would end them as a C string: the decimal
    // reader against strtod.
    const std::string typed(reinterpret_cast<const char*>(data),
                            strnlen(reinterpret_cast<const char*>(data), size));
    const double value = ParseDecimalReal(typed);
    const double expected = fuzz::DecimalStrtod(typed.c_str());
    if (!(value == expected || (std::isnan(value) && std::isnan(expected)))) {
        std::fprintf(stderr, "\"%s\" read as %a, strtod gives %a\n", typed.c_str(), value,
                     expected);
        std::abort();
    }
    return 0;
}
