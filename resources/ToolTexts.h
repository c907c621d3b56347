#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// lupdate reads the texts marked so from this file into the translations; the window
// translates each in TextsContext. Qt's own definition of the mark is this one.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace maputil {

// Every text the tool shows, in one place: the window's own, exactly as its template has
// them, and those of the warnings, the questions, the field tips and the map's label. A
// pattern's %1, %2 ... are filled by Filled(), or by the window once it has translated the
// pattern (ToolText). Every text is marked QT_TRANSLATE_NOOP("maputil::texts", ...), so that
// it is translated; the Translations tests refuse one that is not, or has no translation.
namespace texts {

inline constexpr const char* TextsContext = "maputil::texts";

// The window.
inline constexpr std::string_view Caption =
    QT_TRANSLATE_NOOP("maputil::texts", "Vantorra map utility");
inline constexpr std::string_view Exit = QT_TRANSLATE_NOOP("maputil::texts", "Exit");
inline constexpr std::string_view Help = QT_TRANSLATE_NOOP("maputil::texts", "Help");
inline constexpr std::string_view Refresh =
    QT_TRANSLATE_NOOP("maputil::texts", "Refresh display (reload cfg, find map display cross)");
inline constexpr std::string_view PointsFrame = QT_TRANSLATE_NOOP(
    "maputil::texts",
    "Enter somes remarquable longitude and latitude point to be shown as cross on map to help "
    "you tune the cfg  (ex 51.50  NOT 51'30)");
inline constexpr std::string_view Lon1 = QT_TRANSLATE_NOOP("maputil::texts", "Lon1");
inline constexpr std::string_view Lat1 = QT_TRANSLATE_NOOP("maputil::texts", "Lat1");
inline constexpr std::string_view Lon2 = QT_TRANSLATE_NOOP("maputil::texts", "Lon2");
inline constexpr std::string_view Lat2 = QT_TRANSLATE_NOOP("maputil::texts", "Lat2");
inline constexpr std::string_view Routes = QT_TRANSLATE_NOOP(
    "maputil::texts",
    "Show 11 fake flight beetween rome new-york london geneva tokyo reykjavik san luca and cap "
    "town");
inline constexpr std::string_view PX = QT_TRANSLATE_NOOP("maputil::texts", "PX");
inline constexpr std::string_view PY = QT_TRANSLATE_NOOP("maputil::texts", "PY");
inline constexpr std::string_view Left = QT_TRANSLATE_NOOP("maputil::texts", "left");
inline constexpr std::string_view Right = QT_TRANSLATE_NOOP("maputil::texts", "right");
inline constexpr std::string_view Up = QT_TRANSLATE_NOOP("maputil::texts", "up");
inline constexpr std::string_view Down = QT_TRANSLATE_NOOP("maputil::texts", "down");
inline constexpr std::string_view MoveZeroPoint = QT_TRANSLATE_NOOP(
    "maputil::texts", "Move \"LongitudeZeroInPixel\"  and \"LatitudeZeroInPixel \" point.");
inline constexpr std::string_view Write =
    QT_TRANSLATE_NOOP("maputil::texts", "Write change to current CFG");

// The warnings, caption first.
inline constexpr std::string_view MapCaption = QT_TRANSLATE_NOOP("maputil::texts", "Error Map");
inline constexpr std::string_view FolderUnreadable =
    QT_TRANSLATE_NOOP("maputil::texts", "Error with map directory, unable to load map");
inline constexpr std::string_view NoMapFound =
    QT_TRANSLATE_NOOP("maputil::texts", "Error no map found in map directory");
inline constexpr std::string_view ImageUnloadable =
    QT_TRANSLATE_NOOP("maputil::texts", "Unable to load the Jpg image.");
inline constexpr std::string_view ImageSizeCaption =
    QT_TRANSLATE_NOOP("maputil::texts", "Error Map image size");
inline constexpr std::string_view ImageSize =
    QT_TRANSLATE_NOOP("maputil::texts", "Error, the jpg background of the map must be 635x292");
inline constexpr std::string_view Unwritable =
    QT_TRANSLATE_NOOP("maputil::texts", "Unable to write the cfg file of the current map.");
inline constexpr std::string_view OutOfRangeCaption =
    QT_TRANSLATE_NOOP("maputil::texts", "error longitude%1 or latitude%1 point");
inline constexpr std::string_view OutOfRange =
    QT_TRANSLATE_NOOP("maputil::texts",
                      "longitude must be greater than -180.0 and lower than 180.0\n"
                      "latitude must be greater than -90.0 and lower than 90.0");
inline constexpr std::string_view PinFitCaption =
    QT_TRANSLATE_NOOP("maputil::texts", "Fit to pins");
inline constexpr std::string_view PinsShareLongitude = QT_TRANSLATE_NOOP(
    "maputil::texts", "The two places share a longitude: their pins cannot tell the x ratio.");
inline constexpr std::string_view PinsShareLatitude = QT_TRANSLATE_NOOP(
    "maputil::texts", "The two places share a latitude: their pins cannot tell the y ratio.");
inline constexpr std::string_view PinsNotEastward =
    QT_TRANSLATE_NOOP("maputil::texts", "The pins are not in the places' east-west order.");
inline constexpr std::string_view PinsNotNorthward =
    QT_TRANSLATE_NOOP("maputil::texts", "The pins are not in the places' north-south order.");
inline constexpr std::string_view PinsUnfittable =
    QT_TRANSLATE_NOOP("maputil::texts", "No calibration puts both places on these pins.");

// The fit to the coastlines: its warning when refused, and what the label says of a fit.
inline constexpr std::string_view CoastFitCaption =
    QT_TRANSLATE_NOOP("maputil::texts", "Fit the calibration to the coastlines");
inline constexpr std::string_view CoastFitNoImage =
    QT_TRANSLATE_NOOP("maputil::texts", "The image has no pixels to fit to.");
inline constexpr std::string_view CoastFitNoEdges = QT_TRANSLATE_NOOP(
    "maputil::texts", "No coastline can be trusted on this image: it shows next to no edges.");
inline constexpr std::string_view CoastFitTooLittleCoast =
    QT_TRANSLATE_NOOP("maputil::texts", "Too little coastline falls on this map to fit it to.");
inline constexpr std::string_view CoastFitNoMatch = QT_TRANSLATE_NOOP(
    "maputil::texts",
    "No coastline can be trusted on this image: no calibration lays the coastlines on its "
    "edges, and nowhere else.");
inline constexpr std::string_view CoastFitAmbiguous = QT_TRANSLATE_NOOP(
    "maputil::texts",
    "No coastline can be trusted on this image: more than one calibration fits it about as "
    "well.");
inline constexpr std::string_view CoastFitNothing =
    QT_TRANSLATE_NOOP("maputil::texts", "The fit found nothing.");
inline constexpr std::string_view CoastFitUnchanged =
    QT_TRANSLATE_NOOP("maputil::texts", "Nothing was changed; the calibration stays as it was.");
inline constexpr std::string_view LabelCoastFit = QT_TRANSLATE_NOOP(
    "maputil::texts", "coast fit: %1 px from the edges, %2 % of the coast found one");
// The same figures on the command line, after the map's name.
inline constexpr std::string_view CoastFitFigures = QT_TRANSLATE_NOOP(
    "maputil::texts",
    "mean distance to the image's edges %1 px; %2 % of the coastline found an edge");

// The caption, %1 the tool's own, %2 the map folder; and the label's word on where the maps are.
inline constexpr std::string_view CaptionWithFolder =
    QT_TRANSLATE_NOOP("maputil::texts", "%1 - %2");
inline constexpr std::string_view FolderNotice =
    QT_TRANSLATE_NOOP("maputil::texts", "Maps are read from and written to %1");

// The second line of a warning about a file: its path, and what went wrong with it.
inline constexpr std::string_view FileProblemLine = QT_TRANSLATE_NOOP("maputil::texts", "%1: %2");
inline constexpr std::string_view NotAnImage =
    QT_TRANSLATE_NOOP("maputil::texts", "not an image the tool can read");
inline constexpr std::string_view ImagePixels =
    QT_TRANSLATE_NOOP("maputil::texts", "%1 x %2 pixels");
inline constexpr std::string_view NoCalibrationFile =
    QT_TRANSLATE_NOOP("maputil::texts", "no calibration file (.cfg) in it");
inline constexpr std::string_view NoneGaveAMap = QT_TRANSLATE_NOOP(
    "maputil::texts", "none of its calibration files gave a map (see \"Maps not listed\u2026\")");
inline constexpr std::string_view NowALink =
    QT_TRANSLATE_NOOP("maputil::texts", "%1.cfg is now a link to %2. Overwrite it?");

// The questions; %1 is the map's name.
inline constexpr std::string_view ChangedOutside = QT_TRANSLATE_NOOP(
    "maputil::texts", "%1.cfg was changed by another program since it was read. Overwrite it?");
inline constexpr std::string_view WriteChange =
    QT_TRANSLATE_NOOP("maputil::texts", "Write the change to %1.cfg?");

// What is wrong with a typed field, as its tooltip.
inline constexpr std::string_view PairTyped =
    QT_TRANSLATE_NOOP("maputil::texts", "A pair of coordinates: press Enter to fill both fields.");
inline constexpr std::string_view LatitudeAsLongitude =
    QT_TRANSLATE_NOOP("maputil::texts", "A latitude (N or S) in a longitude field.");
inline constexpr std::string_view LongitudeAsLatitude =
    QT_TRANSLATE_NOOP("maputil::texts", "A longitude (E or W) in a latitude field.");
inline constexpr std::string_view NotACoordinate =
    QT_TRANSLATE_NOOP("maputil::texts",
                      "Not a coordinate. Write e.g. 51.5, 51,5, 51\u00b0"
                      "30'N or 51 30 N.");

// A typed decimal that its first characters would read as another value, as its tooltip; %1
// is how many characters are read, %2 what they hold.
inline constexpr std::string_view TypedTextCut = QT_TRANSLATE_NOOP(
    "maputil::texts",
    "Too long: only the first %1 characters, \"%2\", would be read. Write it in %1 or fewer.");

// Said on the command line, in one line, when there is no display for the window; %1 is the
// program's name.
inline constexpr std::string_view NoDisplay = QT_TRANSLATE_NOOP(
    "maputil::texts",
    "%1: the window needs a display, and neither DISPLAY nor WAYLAND_DISPLAY names one "
    "(--fit needs none)");

// The map's label.
inline constexpr std::string_view LabelZeroPoint =
    QT_TRANSLATE_NOOP("maputil::texts", "zero %1, %2   ratio %3 \u00d7 %4");
inline constexpr std::string_view LabelMouse =
    QT_TRANSLATE_NOOP("maputil::texts", "lon %1   lat %2   pixel %3, %4");
inline constexpr std::string_view LabelPin = QT_TRANSLATE_NOOP("maputil::texts", "pin %1 %2 px");
inline constexpr std::string_view LabelAfterShift =
    QT_TRANSLATE_NOOP("maputil::texts", "after shift %1");
inline constexpr std::string_view LabelNoShiftFixes =
    QT_TRANSLATE_NOOP("maputil::texts", "no shift fixes:");
inline constexpr std::string_view LabelRatioX = QT_TRANSLATE_NOOP("maputil::texts", "ratio x %1");
inline constexpr std::string_view LabelRatioY = QT_TRANSLATE_NOOP("maputil::texts", "ratio y %1");
inline constexpr std::string_view LabelMeridians = QT_TRANSLATE_NOOP("maputil::texts",
                                                                     "180\u00b0W %1, 180\u00b0"
                                                                     "E %2");
inline constexpr std::string_view LabelOnTheEdge =
    QT_TRANSLATE_NOOP("maputil::texts", "on the edge");
inline constexpr std::string_view LabelPixels = QT_TRANSLATE_NOOP("maputil::texts", "%1 px");
inline constexpr std::string_view NoValue = QT_TRANSLATE_NOOP("maputil::texts", "\u2013");
// Until the next change after a Write; %1 is the map's name.
inline constexpr std::string_view LabelWritten =
    QT_TRANSLATE_NOOP("maputil::texts", "Wrote %1.cfg");

// The map in words, as a screen reader gives it: the map, each cross and pin, the label.
inline constexpr std::string_view DescribeMap = QT_TRANSLATE_NOOP("maputil::texts", "Map %1.");
inline constexpr std::string_view DescribeNoImage =
    QT_TRANSLATE_NOOP("maputil::texts", "No image shown.");
inline constexpr std::string_view DescribeCross =
    QT_TRANSLATE_NOOP("maputil::texts", "Point %1: cross at pixel %2, %3.");
inline constexpr std::string_view DescribePin =
    QT_TRANSLATE_NOOP("maputil::texts", "Pin %1 at pixel %2, %3, leftover error %4 px.");
inline constexpr std::string_view DescribeLabel = QT_TRANSLATE_NOOP("maputil::texts", "Label: %1");

// "Maps not listed": one line a calibration file of the folder that gave no map.
inline constexpr std::string_view NotListedLine = QT_TRANSLATE_NOOP("maputil::texts", "%1: %2");
inline constexpr std::string_view NotListedNoImage =
    QT_TRANSLATE_NOOP("maputil::texts", "no image beside it");
inline constexpr std::string_view NotListedMissing =
    QT_TRANSLATE_NOOP("maputil::texts", "missing %1");
inline constexpr std::string_view NotListedNotRegular =
    QT_TRANSLATE_NOOP("maputil::texts", "not a regular file");
inline constexpr std::string_view NotListedBeyondListing =
    QT_TRANSLATE_NOOP("maputil::texts", "beyond the %1 names the listing takes");
inline constexpr std::string_view NotListedValueDoesNotFit =
    QT_TRANSLATE_NOOP("maputil::texts", "value out of range: %1");
inline constexpr std::string_view NotListedUnreadable =
    QT_TRANSLATE_NOOP("maputil::texts", "can't be read: %1");
inline constexpr std::string_view NotListedNameTooLong =
    QT_TRANSLATE_NOOP("maputil::texts", "name too long for a map name");
inline constexpr std::string_view NotListedBeyondLimit =
    QT_TRANSLATE_NOOP("maputil::texts", "beyond the %1 maps the list holds");
inline constexpr std::string_view NotListedMore =
    QT_TRANSLATE_NOOP("maputil::texts", "and %1 more");
inline constexpr std::string_view EveryFileListed =
    QT_TRANSLATE_NOOP("maputil::texts", "Every calibration file of the folder gave a map.");

// The degrees of a graticule line where it meets the map's edge; %1 is the number.
inline constexpr std::string_view DegreesPlain = QT_TRANSLATE_NOOP("maputil::texts", "%1\u00b0");
inline constexpr std::string_view DegreesEast = QT_TRANSLATE_NOOP("maputil::texts",
                                                                  "%1\u00b0"
                                                                  "E");
inline constexpr std::string_view DegreesWest = QT_TRANSLATE_NOOP("maputil::texts", "%1\u00b0W");
inline constexpr std::string_view DegreesNorth = QT_TRANSLATE_NOOP("maputil::texts", "%1\u00b0N");
inline constexpr std::string_view DegreesSouth = QT_TRANSLATE_NOOP("maputil::texts", "%1\u00b0S");

// The colour list's entries: the palette's names, as it has them.
inline constexpr std::string_view ColourNames[] = {
    QT_TRANSLATE_NOOP("maputil::texts", "Red"),
    QT_TRANSLATE_NOOP("maputil::texts", "Blue"),
    QT_TRANSLATE_NOOP("maputil::texts", "Green"),
    QT_TRANSLATE_NOOP("maputil::texts", "Dark Red"),
    QT_TRANSLATE_NOOP("maputil::texts", "Dark Blue"),
    QT_TRANSLATE_NOOP("maputil::texts", "Dark Green"),
    QT_TRANSLATE_NOOP("maputil::texts", "Gray"),
    QT_TRANSLATE_NOOP("maputil::texts", "Black"),
    QT_TRANSLATE_NOOP("maputil::texts", "White"),
};

// The workbench: the outside change's three answers, the calibration dialog, the gazetteer's
// places and the label's edges.
inline constexpr std::string_view AnswerOverwrite =
    QT_TRANSLATE_NOOP("maputil::texts", "Overwrite");
inline constexpr std::string_view AnswerLoadFile =
    QT_TRANSLATE_NOOP("maputil::texts", "Load the file's values");
inline constexpr std::string_view AnswerCancel = QT_TRANSLATE_NOOP("maputil::texts", "Cancel");
inline constexpr std::string_view FileIncomplete = QT_TRANSLATE_NOOP(
    "maputil::texts", "%1.cfg no longer holds a complete calibration: there is nothing to load.");
inline constexpr std::string_view CalibrationMenu =
    QT_TRANSLATE_NOOP("maputil::texts", "Calibration\u2026");
inline constexpr std::string_view CalibrationDialogCaption =
    QT_TRANSLATE_NOOP("maputil::texts", "Calibration");
inline constexpr std::string_view WholeNumberRange =
    QT_TRANSLATE_NOOP("maputil::texts", "A whole number from %1 to %2.");
inline constexpr std::string_view RatioRange =
    QT_TRANSLATE_NOOP("maputil::texts", "A number from %1 to %2 with at most 4 decimals, not 0.");
inline constexpr std::string_view PlaceInCountry = QT_TRANSLATE_NOOP("maputil::texts", "%1, %2");
inline constexpr std::string_view LabelParallels =
    QT_TRANSLATE_NOOP("maputil::texts", "90\u00b0N %1, 90\u00b0S %2");

}  // namespace texts

// The pattern with %1 ... %9 replaced by the values, in order; a % that names no value stays.
inline std::string Filled(std::string_view pattern, std::span<const std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            out += values[index];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

inline std::string Filled(std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
    return Filled(pattern, std::span<const std::string_view>(values.begin(), values.size()));
}

}  // namespace maputil
