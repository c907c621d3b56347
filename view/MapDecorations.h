#pragma once

#include <QImage>
#include <vector>

#include "controller/Loupes.h"
#include "controller/OverlayMarks.h"
#include "geometry/ColourPalette.h"

namespace maputil {

// What is drawn over a composed frame with Qt's painter, after every mark: the degree labels
// of the graticule where its lines meet the map's edge, and the loupes, each an inset of the
// frame as the marks left it, scaled without smoothing, in a one-pixel frame.
void DrawMapDecorations(QImage& frame, const std::vector<MarkGuide>& guides,
                        const std::vector<Loupe>& loupes, Rgb colour);

}  // namespace maputil
