#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "controller/CalibrationHistory.h"
#include "controller/ReferencePoint.h"
#include "controller/Scene.h"
#include "geometry/CoastlineFit.h"
#include "geometry/ColourPalette.h"
#include "geometry/PixelPoint.h"
#include "mapdata/MapCalibration.h"

namespace maputil {

// A reference point as the user left it.
struct TypedPoint {
    std::string longitude;
    std::string latitude;
    bool warned = false;  // for these texts
    std::optional<PixelPoint> pin;
};

// How well the last fit to the coastlines matched, shown while its calibration is current.
struct CoastlineFitReport {
    MapCalibration calibration;
    CoastlineFitQuality quality;
};

// What the running tool shows, and everything the scene is made from.
struct ToolState {
    std::string caption;  // without the folder and the unsaved mark
    std::string folder;   // the map folder, as the caption shows it
    // Said in the label instead of the calibration until the next change, once.
    std::optional<ToolText> notice;
    MapList maps;  // the catalogue's names as the list shows them
    std::optional<std::string> listSelection;
    MapCalibration calibration;
    MapCalibration fileCalibration;  // what the current map's file held when last read or written
    CalibrationHistory history;
    ColourChoice colour = LookUpColour(DefaultColourName);
    bool imageShown = false;
    bool routesShown = false;
    bool loupesShown = false;
    bool graticuleShown = false;
    bool coastlinesShown = false;
    std::optional<CoastlineFitReport> coastlineFit;
    bool writeEnabled = false;
    std::array<TypedPoint, ReferencePointCount> points;
    std::optional<PixelPoint> mouse;
    // While Z is held the loupe under the mouse shows where it is on the map.
    bool zoomLoupeHeld = false;
    std::optional<PixelPoint> zoomLoupeAt;
    std::string mapName;  // the current map's, as the user reads it
    // The pin the arrow keys move: the last one placed. While they move it, its loupe shows
    // the pin instead of the cross.
    std::optional<std::size_t> lastPin;
    bool pinMoving = false;
    // The file the last Write wrote, until the next change: the label confirms it.
    std::optional<std::string> written;

    // Without an image on screen the user cannot judge a change, so nothing is unsaved.
    bool Unsaved() const { return imageShown && calibration != fileCalibration; }
};

}  // namespace maputil
