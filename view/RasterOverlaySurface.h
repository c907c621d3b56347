#pragma once

#include <QImage>
#include <utility>
#include <vector>

#include "controller/OverlayMarks.h"
#include "geometry/ColourPalette.h"

namespace maputil {

// Draws the overlay straight into a 32-bit RGB image, pixel by pixel, with the rules written
// on OverlayMarks, and clips at the image's border. An image with a device pixel ratio is the
// map at that resolution: the marks keep their map-pixel positions, each mark pixel drawn as
// one square block of round(ratio) device pixels where its map pixel lies, so every line is
// evenly thick; along a line or ring a pixel also covers the whole device span of its map
// pixel, so that at a fractional ratio no step leaves a hole. Filled areas keep their edges. Lines
// are stepped along their major axis, one pixel a step, the minor coordinate rounded to the nearest
// pixel (halves away from the start); the last pixel is left out.
class RasterOverlaySurface {
  public:
    RasterOverlaySurface(QImage& target, Rgb colour);

    // The guides first, under everything else: DrawGuides, then DrawShapes.
    void Draw(const OverlayMarks& marks);
    void DrawGuides(const OverlayMarks& marks);
    // The lines, boxes and rings.
    void DrawShapes(const OverlayMarks& marks);
    void DrawLine(PixelPoint from, PixelPoint to);
    // Pixels of the map, each as a line's pixel is drawn.
    void DrawPixels(const std::vector<PixelPoint>& pixels);
    // A whole row or column of the map; a minor one half transparent.
    void DrawGuide(const MarkGuide& guide);
    // The pixels at the radius from the centre, one pixel wide.
    void DrawRing(PixelPoint centre, std::int32_t radius);
    void DrawRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom);

  private:
    void Plot(std::int64_t x, std::int64_t y);
    // Device pixels of a map pixel or edge.
    std::int64_t DeviceStart(std::int64_t pixel) const;
    // [first, last) device pixels: the even block of a mark pixel, one thickness wide, and
    // the whole device span of its map pixel, which touches its neighbours'.
    std::pair<std::int64_t, std::int64_t> Across(std::int64_t pixel) const;
    std::pair<std::int64_t, std::int64_t> DeviceSpan(std::int64_t pixel) const;
    std::int64_t DeviceEdge(std::int64_t edge) const;
    void Cover(std::int64_t dx, std::int64_t dy, bool faint);
    void CoverBlock(std::pair<std::int64_t, std::int64_t> columns,
                    std::pair<std::int64_t, std::int64_t> rows);

    QRgb* pixels_;  // the target's first row, taken once: each row access would check sharing
    qsizetype rowStride_;  // in pixels
    double scale_;         // device pixels per map pixel
    int thickness_;        // of a mark pixel, in device pixels
    int width_;            // in map pixels
    int height_;
    int deviceWidth_;
    int deviceHeight_;
    QRgb colour_;
};

}  // namespace maputil
