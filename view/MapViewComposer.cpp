/*
 * Builds one frame of the map in an image of its own: key pixels become the background, then the
 * caller's callback draws on top before the frame is returned. A missing or null map gives a null
 * image, and the callback is not run.
 */
#include "view/MapViewComposer.h"

#include "view/RasterOverlaySurface.h"

namespace maputil {

QImage ComposeMapView(const QImage* map, QRgb background, Rgb overlayColour,
                      const std::function<void(OverlaySurface&)>& drawOverlay) {
    if (map == nullptr || map->isNull()) {
        return {};
    }
    const QImage source =
        map->format() == QImage::Format_RGB32 ? *map : map->convertToFormat(QImage::Format_RGB32);
    QImage frame(source.size(), QImage::Format_RGB32);
    // The unused top byte of an RGB32 pixel is to be 0xFF, whatever the background carries there.
    const QRgb opaqueBackground = background | 0xFF000000u;
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Written without a branch so that the compiler vectorises the row.
            const bool key = (in[x] & 0x00FFFFFFu) == TransparentKey;
            out[x] = key ? opaqueBackground : in[x];
        }
    }
    RasterOverlaySurface surface(frame, overlayColour);
    drawOverlay(surface);
    return frame;
}

}  // namespace maputil
