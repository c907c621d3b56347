#pragma once

#include <QImage>
#include <vector>

#include "controller/OverlayMarks.h"
#include "geometry/ColourPalette.h"

namespace maputil {

// Draws the overlay straight into a 32-bit RGB image, pixel by pixel, with the rules written
// on OverlayMarks, and clips at the image's border. Lines are stepped along their major
// axis, one pixel a step, the minor coordinate rounded to the nearest pixel (halves away from
// the start); the last pixel is left out.
class RasterOverlaySurface {
  public:
    // A pixel of the target as it was before a mark covered it.
    struct CoveredPixel {
        qsizetype offset;  // in pixels from the target's first one
        QRgb was;
    };

    // With `covered`, every pixel drawn is first recorded there, in drawing order, so that
    // the marks can be taken off again by Uncover.
    RasterOverlaySurface(QImage& target, Rgb colour, std::vector<CoveredPixel>* covered = nullptr);

    // Puts back the pixels recorded while drawing on this target, last drawn first, so that
    // a pixel covered twice gets its first value.
    static void Uncover(QImage& target, const std::vector<CoveredPixel>& covered);

    void Draw(const OverlayMarks& marks);
    void DrawLine(PixelPoint from, PixelPoint to);
    // A whole row or column of the map; a minor one half transparent.
    void DrawGuide(const MarkGuide& guide);
    // The pixels at the radius from the centre, one pixel wide.
    void DrawRing(PixelPoint centre, std::int32_t radius);
    void DrawRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom);

  private:
    void Plot(std::int64_t x, std::int64_t y);

    QRgb* pixels_;  // the target's first row, taken once: each row access would check sharing
    qsizetype rowStride_;  // in pixels
    int width_;
    int height_;
    QRgb colour_;
    std::vector<CoveredPixel>* covered_;
};

}  // namespace maputil
