#pragma once

#include <QRegion>
#include <QSize>
#include <vector>

#include "controller/OverlayMarks.h"

namespace maputil {

// Where on the map some marks may have drawn, in map pixels: a coarse set of tiles that holds
// every pixel the overlay's rules draw for them, at any device pixel ratio. A frame that only
// moved its marks needs to be shown again there only, not in full.
class MarkedArea {
  public:
    explicit MarkedArea(QSize map);

    void Add(const OverlayMarks& marks);
    // The tiles, as few rectangles as rows of tiles allow.
    QRegion Region() const;

  private:
    // Inclusive map pixels, widened by a margin and clipped to the map.
    void AddRect(long long left, long long top, long long right, long long bottom);
    void AddLine(const MarkLine& line);

    QSize map_;
    int columns_;
    int rows_;
    std::vector<unsigned char> tiles_;
};

}  // namespace maputil
