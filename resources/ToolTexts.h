#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace maputil {

// Every text the tool shows, in one place: the window's own, exactly as its template has
// them, and those of the warnings, the questions, the field tips and the map's label. A
// pattern's %1, %2 ... are filled by Filled().
namespace texts {

// The window.
inline constexpr std::string_view Caption = "Vantorra map utility";
inline constexpr std::string_view Exit = "Exit";
inline constexpr std::string_view Help = "Help";
inline constexpr std::string_view Refresh = "Refresh display (reload cfg, find map display cross)";
inline constexpr std::string_view PointsFrame =
    "Enter somes remarquable longitude and latitude point to be shown as cross on map to help "
    "you tune the cfg  (ex 51.50  NOT 51'30)";
inline constexpr std::string_view Lon1 = "Lon1";
inline constexpr std::string_view Lat1 = "Lat1";
inline constexpr std::string_view Lon2 = "Lon2";
inline constexpr std::string_view Lat2 = "Lat2";
inline constexpr std::string_view Routes =
    "Show 11 fake flight beetween rome new-york london geneva tokyo reykjavik san luca and cap "
    "town";
inline constexpr std::string_view PX = "PX";
inline constexpr std::string_view PY = "PY";
inline constexpr std::string_view Left = "left";
inline constexpr std::string_view Right = "right";
inline constexpr std::string_view Up = "up";
inline constexpr std::string_view Down = "down";
inline constexpr std::string_view MoveZeroPoint =
    "Move \"LongitudeZeroInPixel\"  and \"LatitudeZeroInPixel \" point.";
inline constexpr std::string_view Write = "Write change to current CFG";

// The warnings, caption first.
inline constexpr std::string_view MapCaption = "Error Map";
inline constexpr std::string_view FolderUnreadable = "Error with map directory, unable to load map";
inline constexpr std::string_view NoMapFound = "Error no map found in map directory";
inline constexpr std::string_view ImageUnloadable = "Unable to load the Jpg image.";
inline constexpr std::string_view ImageSizeCaption = "Error Map image size";
inline constexpr std::string_view ImageSize =
    "Error, the jpg background of the map must be 635x292";
inline constexpr std::string_view Unwritable = "Unable to write the cfg file of the current map.";
inline constexpr std::string_view OutOfRangeCaption = "error longitude%1 or latitude%1 point";
inline constexpr std::string_view OutOfRange =
    "longitude must be greater than -180.0 and lower than 180.0\n"
    "latitude must be greater than -90.0 and lower than 90.0";
inline constexpr std::string_view PinFitCaption = "Fit to pins";
inline constexpr std::string_view PinsShareLongitude =
    "The two places share a longitude: their pins cannot tell the x ratio.";
inline constexpr std::string_view PinsShareLatitude =
    "The two places share a latitude: their pins cannot tell the y ratio.";
inline constexpr std::string_view PinsNotEastward =
    "The pins are not in the places' east-west order.";
inline constexpr std::string_view PinsNotNorthward =
    "The pins are not in the places' north-south order.";
inline constexpr std::string_view PinsUnfittable = "No calibration puts both places on these pins.";

// The questions; %1 is the map's name.
inline constexpr std::string_view ChangedOutside =
    "%1.cfg was changed by another program since it was read. Overwrite it?";
inline constexpr std::string_view WriteChange = "Write the change to %1.cfg?";

// What is wrong with a typed field, as its tooltip.
inline constexpr std::string_view PairTyped =
    "A pair of coordinates: press Enter to fill both fields.";
inline constexpr std::string_view LatitudeAsLongitude = "A latitude (N or S) in a longitude field.";
inline constexpr std::string_view LongitudeAsLatitude = "A longitude (E or W) in a latitude field.";
inline constexpr std::string_view NotACoordinate =
    "Not a coordinate. Write e.g. 51.5, 51,5, 51\u00b030'N or 51 30 N.";

// The map's label.
inline constexpr std::string_view LabelZeroPoint = "zero %1, %2   ratio %3 \u00d7 %4";
inline constexpr std::string_view LabelMouse = "lon %1   lat %2   pixel %3, %4";
inline constexpr std::string_view LabelPin = "pin %1 %2 px";
inline constexpr std::string_view LabelAfterShift = "after shift %1";
inline constexpr std::string_view LabelNoShiftFixes = "no shift fixes:";
inline constexpr std::string_view LabelRatioX = "ratio x %1";
inline constexpr std::string_view LabelRatioY = "ratio y %1";
inline constexpr std::string_view LabelMeridians = "180\u00b0W %1, 180\u00b0E %2";
inline constexpr std::string_view LabelOnTheEdge = "on the edge";
inline constexpr std::string_view LabelPixels = "%1 px";
inline constexpr std::string_view NoValue = "\u2013";
// Until the next change after a Write; %1 is the map's name.
inline constexpr std::string_view LabelWritten = "Wrote %1.cfg";

// The map in words, as a screen reader gives it: the map, each cross and pin, the label.
inline constexpr std::string_view DescribeMap = "Map %1.";
inline constexpr std::string_view DescribeNoImage = "No image shown.";
inline constexpr std::string_view DescribeCross = "Point %1: cross at pixel %2, %3.";
inline constexpr std::string_view DescribePin = "Pin %1 at pixel %2, %3, leftover error %4 px.";
inline constexpr std::string_view DescribeLabel = "Label: %1";

// "Maps not listed": one line a calibration file of the folder that gave no map.
inline constexpr std::string_view NotListedLine = "%1: %2";
inline constexpr std::string_view NotListedNoImage = "no image beside it";
inline constexpr std::string_view NotListedMissing = "missing %1";
inline constexpr std::string_view NotListedNotRegular = "not a regular file";
inline constexpr std::string_view NotListedBeyondListing = "beyond the %1 names the listing takes";
inline constexpr std::string_view EveryFileListed =
    "Every calibration file of the folder gave a map.";

}  // namespace texts

// The pattern with %1 ... %9 replaced by the values, in order; a % that names no value stays.
inline std::string Filled(std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            out += values.begin()[index];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace maputil
