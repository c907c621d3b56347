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
// A parallel's degrees go at the left edge, a meridian's at the bottom; where they would
// touch a loupe (its frame included) or a box to keep clear, at the right edge or the top;
// where both would, nowhere.
void DrawMapDecorations(QImage& frame, const std::vector<MarkGuide>& guides,
                        const std::vector<Loupe>& loupes, Rgb colour,
                        const std::vector<MarkBox>& keepClear = {});

}  // namespace maputil
