#pragma once

#include <QImage>
#include <vector>

#include "controller/Loupes.h"
#include "controller/OverlayMarks.h"
#include "geometry/ColourPalette.h"

namespace maputil {

class QtMapImageSource;

// Pixels of this colour in a map image are transparent: the window's background shows there.
inline constexpr QRgb TransparentKey = 0xFF00FF;

// One frame of the map view, made off-screen so that the image is never seen without its
// marks: the map with its key pixels replaced by the background, and the overlay drawn on
// top in the overlay colour, clipped at the image's border. The map itself is not changed.
// Without a map (a null image) the frame becomes null and no mark is drawn.
void DrawTransparentMap(QImage& frame, const QImage& map, QRgb background, Rgb overlayColour,
                        const OverlayMarks& marks);

// The map with its key pixels replaced by the background, in 32-bit RGB: what every frame of
// it starts from. Null for a null map.
QImage KeyedMap(const QImage& map, QRgb background);

// What one frame of the map view shows, beside the image.
struct FrameContent {
    bool imageShown = false;
    QRgb background = 0;
    Rgb colour;
    OverlayMarks marks;
    // Over the guides of the marks and under the rest of them, in a colour of their own.
    std::vector<PixelPoint> coastline;
    Rgb coastlineColour;
    std::vector<Loupe> loupes;  // drawn over everything else
    // The screen's device pixel ratio: the frame has the map's size times it, the map drawn
    // once at that size and the marks at their map pixels.
    qreal scale = 1.0;
    // The degrees of the graticule keep clear of these, and of the loupes.
    std::vector<MarkBox> keepClear;

    friend bool operator==(const FrameContent&, const FrameContent&) = default;
};

// Makes the map view's frames from the image shown. It keeps the map with its key pixels
// replaced, at the screen's scale, while the map, the background and the scale stay, so that
// a frame after a nudge is one copy of it with the new marks drawn on top.
class MapComposer {
  public:
    explicit MapComposer(const QtMapImageSource& images) : images_(images) {}

    // Makes the frame that shows `content`; false, with the frame left as it is, when the
    // frame already shows it over the same image.
    bool Compose(const FrameContent& content);
    // Null while no image is shown.
    const QImage& Frame() const { return frame_; }

  private:
    const QtMapImageSource& images_;
    QImage keyed_;
    qint64 keyedMap_ = 0;  // by Qt's cache key
    QRgb keyedBackground_ = 0;
    qreal keyedScale_ = 0.0;
    QImage frame_;
    bool composed_ = false;
    FrameContent shown_;
    qint64 shownMap_ = 0;
};

}  // namespace maputil
