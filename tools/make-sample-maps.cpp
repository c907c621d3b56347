// Makes the sample maps of maps/ from an equirectangular picture of the whole earth (by
// default the NASA Visible Earth picture that Debian's xplanet-images installs):
//   make-sample-maps [earth.jpg] [output folder]
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cmath>
#include <cstdio>
#include <string>

#include "controller/MapImageSource.h"
#include "mapdata/CalibrationFile.h"

namespace {

struct Region {
    const char* name;
    double west, east, north, south;  // degrees
};

// The whole earth, and Europe with its seas.
constexpr Region kRegions[] = {
    {"World", -180.0, 180.0, 90.0, -90.0},
    {"Europe", -25.0, 45.0, 72.0, 30.0},
};

bool MakeMap(const QImage& earth, const Region& region, const std::string& folder) {
    const double degreesX = 360.0 / earth.width();
    const double degreesY = 180.0 / earth.height();
    const QRectF source((region.west + 180.0) / degreesX, (90.0 - region.north) / degreesY,
                        (region.east - region.west) / degreesX,
                        (region.north - region.south) / degreesY);
    // The crop is in whole source pixels, so it may reach a little beyond the region: the
    // calibration is that of the pixels actually cropped, and the scaling maps their outer
    // edges onto the map's.
    const QRect cropped = source.toAlignedRect();
    const QImage map =
        earth.copy(cropped).scaled(maputil::MapImageSize.width, maputil::MapImageSize.height,
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double west = cropped.left() * degreesX - 180.0;
    const double east = (cropped.left() + cropped.width()) * degreesX - 180.0;
    const double north = 90.0 - cropped.top() * degreesY;
    const double south = 90.0 - (cropped.top() + cropped.height()) * degreesY;

    // Pixels per degree, and the pixel in which 0/0 falls: the nearest whole pixel to the
    // exact zero point, which the file holds as an integer.
    const double ratioX = maputil::MapImageSize.width / (east - west);
    const double ratioY = maputil::MapImageSize.height / (north - south);
    const maputil::MapCalibration calibration{
        static_cast<std::int32_t>(std::lround(-west * ratioX)),
        static_cast<std::int32_t>(std::lround(north * ratioY)),
        static_cast<float>(std::round(ratioX * 1e4) / 1e4),
        static_cast<float>(std::round(ratioY * 1e4) / 1e4)};

    const std::string base = folder + "/" + region.name;
    return map.save(QString::fromStdString(base + ".jpg"), "JPG", 88) &&
           maputil::WriteCalibrationFile(base + ".cfg", calibration);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3) {
        std::fprintf(stderr, "usage: make-sample-maps [earth.jpg] [output folder]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString input = argc > 1 ? argv[1] : "/usr/share/xplanet/images/earth.jpg";
    const std::string folder = argc > 2 ? argv[2] : "maps";
    QImageReader reader(input);
    reader.setAllocationLimit(0);
    const QImage earth = reader.read().convertToFormat(QImage::Format_RGB32);
    if (earth.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
        return 1;
    }
    for (const Region& region : kRegions) {
        if (!MakeMap(earth, region, folder)) {
            std::fprintf(stderr, "cannot write %s in %s\n", region.name, folder.c_str());
            return 1;
        }
    }
    return 0;
}
