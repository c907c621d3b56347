#pragma once

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <vector>

#include "controller/OverlayMarks.h"
#include "geometry/ColourPalette.h"
#include "view/RasterOverlaySurface.h"

namespace maputil {

// Pixels of this colour in a map image are transparent: the window's background shows there.
inline constexpr QRgb TransparentKey = 0xFF00FF;

// One frame of the map view, made off-screen so that the image is never seen without its
// marks: the map with its key pixels replaced by the background, and the overlay drawn on
// top in the overlay colour, clipped at the image's border. The map itself is not changed.
// Without a map (a null image) the frame becomes null and no mark is drawn.
//
// The frame's pixels are reused when it already has the map's size and nobody else holds
// it, so that a paint allocates nothing.
void DrawTransparentMap(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                        const OverlayMarks& marks);

// The map with its key pixels replaced by the background, in 32-bit RGB: what every frame of
// it starts from. Null for a null map. Made in the pixels of `into` where it has the map's
// size in that format and nobody else holds it.
QImage KeyedMap(const QImage& map, QRgb background, QImage into = QImage());

// Composes the frames of one map view into one image, with what DrawTransparentMap would
// make, but remembers what that image holds: while the map, the background and the image
// itself stay the same, a frame only takes the last marks off (the pixels under them were
// kept) and draws the new ones, instead of replacing every key pixel again. Anything else
// that changed the image (its pixels reached for writing, or another image put in its
// place) is noticed by Qt's cache key and the frame is made in full.
class MapComposer {
  public:
    // `scale` is the screen's device pixel ratio: the frame then has the map's size times it
    // and that ratio, the map drawn once at that size and the marks at their map pixels.
    //
    // Returns where the frame now differs from what it held, in map pixels: the rows of the
    // marks taken off and drawn, in bands, or the whole frame when it was made in full (and
    // at a ratio that is not a whole number, where a map pixel has no whole device pixels).
    QRegion Compose(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                    const OverlayMarks& marks, qreal scale = 1.0);

    // Hands over what KeyedMap(map, background) gives, made elsewhere (on the thread that
    // decoded the map, say): the next composition, if it makes a frame of that map for that
    // background in full, starts from it instead of replacing the key pixels itself. That
    // next composition drops it either way.
    void Offer(QImage keyed, const QImage& map, QRgb background);

  private:
    // The columns [first, last) of a band of rows that marks were drawn in; none if empty.
    struct Band {
        int first = 0;
        int last = 0;

        bool Empty() const { return first >= last; }
        // The columns of both, from the first of either to the last.
        Band United(Band other) const {
            return Empty()         ? other
                   : other.Empty() ? *this
                                   : Band{std::min(first, other.first), std::max(last, other.last)};
        }
    };
    using Bands = std::vector<Band>;
    static Bands BandsOf(const OverlayMarks& marks, int width, int height);
    static QRegion RegionOf(const Bands& bands, int height);

    qint64 mapKey_ = 0;
    QRgb background_ = 0;
    qint64 frameKey_ = 0;  // of the frame as this composer left it
    qreal scale_ = 1.0;
    QImage scaled_;  // the keyed map at a scale other than 1
    QImage offered_;
    qint64 offeredMap_ = 0;
    QRgb offeredBackground_ = 0;
    std::vector<RasterOverlaySurface::CoveredPixel> covered_;
    Bands marked_;  // where the marks of the frame lie
};

}  // namespace maputil
