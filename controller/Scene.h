#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controller/Loupes.h"
#include "controller/MapLabel.h"
#include "controller/OverlayMarks.h"
#include "controller/ReferencePoint.h"
#include "geometry/ColourPalette.h"
#include "mapdata/MapCalibration.h"
#include "resources/ToolText.h"

namespace maputil {

struct MapListEntry {
    std::string name;   // the map's name: file name bytes, what ChooseMap takes
    std::string shown;  // what the list shows, UTF-8

    friend bool operator==(const MapListEntry&, const MapListEntry&) = default;
};

// The maps of the list, in catalogue order. They change only with a scan, so every scene made
// in between shares one list: a nudge neither copies nor compares a folder's worth of names.
class MapList {
  public:
    MapList() = default;
    explicit MapList(std::vector<MapListEntry> entries)
        : entries_(std::make_shared<const std::vector<MapListEntry>>(std::move(entries))) {}

    const std::vector<MapListEntry>& Entries() const {
        static const std::vector<MapListEntry> none;
        return entries_ ? *entries_ : none;
    }
    std::vector<MapListEntry>::const_iterator begin() const { return Entries().begin(); }
    std::vector<MapListEntry>::const_iterator end() const { return Entries().end(); }
    std::size_t size() const { return Entries().size(); }
    const MapListEntry& operator[](std::size_t i) const { return Entries()[i]; }

    friend bool operator==(const MapList& a, const MapList& b) {
        return a.entries_ == b.entries_ || a.Entries() == b.Entries();
    }

  private:
    std::shared_ptr<const std::vector<MapListEntry>> entries_;
};

// One reference point as the window shows it.
struct PointScene {
    std::string longitudeText;  // as typed
    std::string latitudeText;
    // The pixel readouts, "%i"; empty while the point is not drawn.
    std::string readoutX;
    std::string readoutY;
    // What is wrong with a field's text (out of range, or no coordinate at all): the field is
    // marked, with this as its tooltip. Empty for a field that is fine.
    ToolText longitudeProblem;
    ToolText latitudeProblem;
    // Where the user pinned the place on the image, if they did.
    std::optional<PixelPoint> pin;
    // The cross's pixel, while the point is drawn.
    std::optional<PixelPoint> cross;

    friend bool operator==(const PointScene&, const PointScene&) = default;
};

// Everything the window shows, as the controller has it after a command. The window renders
// it and reads nothing back from its controls.
struct Scene {
    std::string caption;  // ends in " *" while there is an unsaved change

    MapList maps;                            // in catalogue order; the list sorts them
    std::optional<std::string> selectedMap;  // the name selected in the list, if any
    std::string colourName;                  // selected in the colour list
    Rgb colour;                              // of every mark
    bool routesShown = false;

    bool imageShown = false;  // without an image the map view shows the window's background
    MapCalibration calibration;
    std::array<PointScene, ReferencePointCount> points;
    OverlayMarks marks;  // drawn over the image
    MapLabel label;
    // What the graticule's degrees keep clear of, beside the loupes: the crosses' arms.
    std::vector<MarkBox> keepClear;
    bool loupesShown = false;
    std::vector<Loupe> loupes;  // drawn over everything else
    bool graticuleShown = false;
    bool coastlinesShown = false;
    // Drawn over the graticule and under every other mark, in a colour of their own.
    std::vector<PixelPoint> coastline;
    Rgb coastlineColour;

    bool writeEnabled = false;
    bool unsaved = false;  // the calibration differs from the file's
    bool canUndo = false;
    bool canRedo = false;
    bool canRevert = false;
    // Per point: whether it may be pinned (its place is drawn) and moved to its pin.
    std::array<bool, ReferencePointCount> canPin{};
    // Per point: whether its cross lies on the image, where a pin can go.
    std::array<bool, ReferencePointCount> canPinAtCross{};
    std::array<bool, ReferencePointCount> canMoveToPin{};
    bool canFit = false;            // both points pinned
    bool canFitCoastlines = false;  // an image is shown
    // The map in words, for a screen reader: its name, the crosses, the pins and the label.
    ToolText mapDescription;

    friend bool operator==(const Scene&, const Scene&) = default;
};

}  // namespace maputil
