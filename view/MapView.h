#pragma once

#include <QImage>
#include <functional>

#include "geometry/ColourPalette.h"
#include "geometry/OverlaySurface.h"

namespace maputil {

// Pixels of this colour in a map image are transparent: the window's background shows there.
inline constexpr QRgb TransparentKey = 0xFF00FF;

// One frame of the map view, made off-screen so that the image is never seen without its
// marks: the map with its key pixels replaced by the background, and the overlay drawn on
// top in the overlay colour, clipped at the image's border. The map itself is not changed.
// Without a map the frame becomes null and nothing is drawn: the overlay does not run.
//
// The frame's pixels are reused when it already has the map's size and nobody else holds
// it, so that a paint allocates nothing.
void DrawTransparentMap(QImage& frame, const QImage* map, QRgb background, Rgb overlayColour,
                        const std::function<void(OverlaySurface&)>& drawOverlay);

}  // namespace maputil
