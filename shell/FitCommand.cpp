/*
 * Runs a coastline fit from the command line as one pass of checks, each with its own early
 * return. The calibration is read before the image is decoded, so a bad calibration file costs no
 * decoding. The calibration read at the start has two uses: it is where the fit begins, and later
 * it is what the file on disk must still hold before a write replaces it.
 */
#include "shell/FitCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "controller/CoastlineFitText.h"
#include "geometry/CoastlineFit.h"
#include "mapdata/CalibrationFile.h"
#include "mapdata/FileProblem.h"
#include "mapdata/MapCatalogue.h"
#include "resources/CoastlineTable.h"
#include "resources/ToolTexts.h"
#include "view/MapImageLoader.h"
#include "view/QtImageView.h"

namespace maputil {
namespace {

constexpr int kFitted = 0;
constexpr int kNotFitted = 1;
constexpr int kNoMap = 2;

// The line a file's failure gives on standard error, as the window's second line gives it.
std::string ProblemLine(const std::filesystem::path& file, const std::string& problem) {
    // Ends the line itself, so callers stream the result last and add no newline.
    return file.string() + ": " + problem + "\n";
}

}  // namespace

int RunFitCommand(const std::string& name, bool write, const std::filesystem::path& mapFolder,
                  std::ostream& out, std::ostream& err) {
    const std::filesystem::path cfg = CalibrationFilePath(mapFolder, name);
    const std::filesystem::path jpg = mapFolder / (name + ".jpg");
    std::error_code error;
    // Either file is enough for the name to count as a map; a missing partner is reported further
    // down, with its own path. The error_code overload keeps a failed lookup from throwing.
    if (!std::filesystem::exists(cfg, error) && !std::filesystem::exists(jpg, error)) {
        err << "map-utility: there is no map " << name << " in " << mapFolder.string() << "\n";
        return kNoMap;
    }
    const CalibrationReadResult read = ReadCalibrationFile(cfg);
    if (read.outcome != CalibrationReadOutcome::Complete) {
        err << "map-utility: " << cfg.filename().string() << " can't be read"
            << (read.outcome == CalibrationReadOutcome::Incomplete ? " as a calibration" : "")
            << "\n"
            << ProblemLine(cfg, OpenProblem(cfg).value_or("not a complete calibration"));
        return kNoMap;
    }
    const auto decoded = MapImageLoader().Load(jpg);
    if (!decoded || decoded->image.isNull()) {
        // An empty result means the file did not decode; a result holding a null image gets the
        // size message instead. Both apply only when OpenProblem has nothing to report.
        err << "map-utility: " << jpg.filename().string() << " can't be read as a map image\n"
            << ProblemLine(jpg,
                           OpenProblem(jpg).value_or(
                               ToolText(decoded ? texts::ImageSize : texts::NotAnImage).English()));
        return kNoMap;
    }
    const QImage image = decoded->image.convertToFormat(QImage::Format_RGB32);
    const ImageView view = ImageViewOf(image);
    const CoastlineFitResult fit = FitToCoastlines(view, Coastlines(), read.calibration);
    if (!fit.calibration) {
        err << "map-utility: " << name << ": "
            << ToolText(CoastlineFitRefusalText(fit.refusal)).English() << "\n";
        return kNotFitted;
    }
    // Flushed before any write is tried, so `out` already holds the calibration even when the
    // status turns out to be 1.
    out << FormatCalibration(*fit.calibration) << std::flush;
    err << name << ": " << CoastlineFitFigures(texts::CoastFitFigures, fit.quality).English()
        << "\n";
    if (!write) {
        return kFitted;
    }
    // As Write: never over a file that another program changed since it was read.
    const CalibrationReadResult onDisk = ReadCalibrationFile(cfg);
    // Compares calibrations, not bytes or times.
    if (onDisk.outcome != CalibrationReadOutcome::Complete ||
        onDisk.calibration != read.calibration) {
        err << "map-utility: " << cfg.filename().string()
            << " was changed by another program since it was read; not written\n";
        return kNotFitted;
    }
    if (!WriteCalibrationFile(cfg, *fit.calibration)) {
        // Saved first, because the output and path calls below may change errno.
        const int reason = errno;
        err << "map-utility: Unable to write the cfg file of the current map.\n"
            << ProblemLine(cfg, SystemReason(reason));
        return kNotFitted;
    }
    return kFitted;
}

}  // namespace maputil
