#pragma once

#include <QRect>

#include "resources/ToolDialogTemplate.h"

namespace maputil {

// Dialog units become pixels as the window system does for the dialog's 8-point font, whose
// base units are 6 x 13 pixels: x * 6 / 4 and y * 13 / 8, each rounded to the nearest.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
QRect DialogUnitsToPixels(const DialogRect& rect);

}  // namespace maputil
