/*
 * Turns a map image into a finished frame: key pixels become background, then marks, coastline and
 * decorations are painted over. KeyedMap does the replacement for both DrawTransparentMap, which
 * starts afresh on each call, and MapComposer::Compose, which caches. Compose works in two stages,
 * a keyed and scaled map that outlives the frame, and a frame copied from it. Qt's cache keys tell
 * it whether the map has changed.
 */
#include "view/MapComposer.h"

#include <algorithm>

#include "view/MapDecorations.h"
#include "view/QtMapImageSource.h"
#include "view/RasterOverlaySurface.h"

namespace maputil {

QImage KeyedMap(const QImage& map, QRgb background) {
    if (map.isNull()) {
        return QImage();
    }
    QImage keyed = map.convertToFormat(QImage::Format_RGB32);
    const int width = keyed.width();
    const int height = keyed.height();
    const qsizetype stride = keyed.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const auto isKey = [](QRgb pixel) { return (pixel & 0x00FFFFFFu) == TransparentKey; };
    // Reading through constBits() does not detach, so the scan leaves shared pixels shared; bits()
    // below makes the private copy that keeps the caller's map unchanged.
    const auto* shared = reinterpret_cast<const QRgb*>(keyed.constBits());
    bool keyFound = false;
    for (int y = 0; y < height && !keyFound; ++y) {
        keyFound = std::any_of(shared + y * stride, shared + y * stride + width, isKey);
    }
    if (!keyFound) {
        return keyed;  // most maps have no key pixel: they keep sharing the map's pixels
    }
    // Alpha is forced to full: a background of 0x00102030 is written as 0xFF102030.
    const QRgb opaque = background | 0xFF000000u;
    auto* pixels = reinterpret_cast<QRgb*>(keyed.bits());
    for (int y = 0; y < height; ++y) {
        QRgb* row = pixels + y * stride;
        for (int x = 0; x < width; ++x) {
            // A select, not a branch: the loop vectorises, and a noisy map costs no guesses.
            row[x] = isKey(row[x]) ? opaque : row[x];
        }
    }
    return keyed;
}

void DrawTransparentMap(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                        const OverlayMarks& marks) {
    frame = KeyedMap(map, background);
    if (!frame.isNull()) {
        RasterOverlaySurface(frame, overlayColour).Draw(marks);
    }
}

bool MapComposer::Compose(const FrameContent& content) {
    const QImage& map = content.imageShown ? images_.Image() : QImage();
    // Without composed_, a first call with default content and no image would match the initial
    // members and return false.
    if (composed_ && content == shown_ && map.cacheKey() == shownMap_) {
        return false;
    }
    composed_ = true;
    shown_ = content;
    shownMap_ = map.cacheKey();
    if (map.isNull()) {
        // keyed_ is kept, so showing the same map again needs no new keying.
        frame_ = QImage();
        return true;
    }
    if (keyed_.isNull() || map.cacheKey() != keyedMap_ || content.background != keyedBackground_ ||
        content.scale != keyedScale_) {
        keyed_ = KeyedMap(map, content.background);
        if (content.scale != 1.0) {
            // On a high-density screen the map is scaled once, with its key pixels already
            // replaced, and each frame starts from that.
            keyed_ = keyed_
                         .scaled(qRound(map.width() * content.scale),
                                 qRound(map.height() * content.scale), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
        }
        keyedMap_ = map.cacheKey();
        keyedBackground_ = content.background;
        keyedScale_ = content.scale;
    }
    // A deep copy, so that drawing marks never reaches keyed_.
    frame_ = keyed_.copy();
    frame_.setDevicePixelRatio(content.scale);
    RasterOverlaySurface marks(frame_, content.colour);
    marks.DrawGuides(content.marks);
    // The coastline goes between the two passes of marks, covering guides but not shapes.
    RasterOverlaySurface(frame_, content.coastlineColour).DrawPixels(content.coastline);
    marks.DrawShapes(content.marks);
    // Last, because loupes magnify the pixels already drawn.
    DrawMapDecorations(frame_, content.marks.guides, content.loupes, content.colour,
                       content.keepClear);
    return true;
}

}  // namespace maputil
