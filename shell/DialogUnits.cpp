#include "shell/DialogUnits.h"

#include <cstdint>

namespace maputil {
namespace {

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c) {
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

int DialogUnitsToPixelsX(int units) {
    return MulDiv(units, 6, 4);
}
int DialogUnitsToPixelsY(int units) {
    return MulDiv(units, 13, 8);
}

QRect DialogUnitsToPixels(const DialogRect& rect) {
    return {DialogUnitsToPixelsX(rect.x), DialogUnitsToPixelsY(rect.y),
            DialogUnitsToPixelsX(rect.width), DialogUnitsToPixelsY(rect.height)};
}

}  // namespace maputil
