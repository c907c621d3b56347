// The calibration reader on any bytes, and the writer/reader round trip on every calibration
// the bytes give.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "CalibrationProperty.h"
#include "mapdata/CalibrationFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace maputil;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const CalibrationReadResult read = ReadCalibration(in);
    if (read.outcome == CalibrationReadOutcome::Complete) {
        fuzz::CheckWriteReadRoundTrip(read.calibration);
    }
    // The raw bytes as a calibration reach values no text does (NaNs, denormals, limits).
    if (size >= sizeof(MapCalibration)) {
        MapCalibration raw;
        std::memcpy(&raw, data, sizeof raw);
        fuzz::CheckWriteReadRoundTrip(raw);
    }
    return 0;
}
