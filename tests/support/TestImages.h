#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <filesystem>
#include <string>

class QWidget;

namespace maputil::testing {

// A map-sized image of one colour, with an optional square of another colour at its
// top-left corner.
QImage SolidImage(int width, int height, QColor colour, int squareSize = 0,
                  QColor squareColour = {});

// Saves the image in the given format ("JPG", "PNG") whatever the file's name says.
void SaveImage(const QImage& image, const std::filesystem::path& file, const char* format);

QString ToQString(const std::filesystem::path& file);

// The image's file bytes in a format Qt writes ("JPG", "PNG", "BMP").
std::string ImageBytes(const QImage& image, const char* format, int quality = 95);

// The image as a GIF file, which Qt cannot write. Its LZW codes are all literals of 8 bits, so
// the image may hold at most 128 colours.
std::string GifBytes(const QImage& image);
// The same compressed as GIF writers do: codes for runs, widening from 8 to 12 bits, the code
// table cleared when full.
std::string CompressedGifBytes(const QImage& image);

// Where two images of one size differ: how many pixels, and the first one in reading order.
struct PixelDifference {
    int count = 0;
    QPoint first;
};
PixelDifference ComparePixels(const QImage& a, const QImage& b);

// What a shown window's backing store holds after the updates it was given (on the offscreen
// platform the store is an image), not a paint of the window afresh. A copy of its own: the
// store is painted in place later.
QImage BackingStoreImage(QWidget& window);

// Whether the shown window's backing store holds what painting the whole window afresh gives:
// what the updates it was given left there must be what a full paint would draw. On failure,
// says where the first pixel differs.
::testing::AssertionResult HoldsAFreshPaint(QWidget& window);

}  // namespace maputil::testing
