#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>

namespace maputil::testing {

// A map-sized image of one colour, with an optional square of another colour at its
// top-left corner.
QImage SolidImage(int width, int height, QColor colour, int squareSize = 0,
                  QColor squareColour = {});

// Saves the image in the given format ("JPG", "PNG") whatever the file's name says.
void SaveImage(const QImage& image, const std::filesystem::path& file, const char* format);

QString ToQString(const std::filesystem::path& file);

}  // namespace maputil::testing
