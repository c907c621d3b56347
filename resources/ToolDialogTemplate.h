#pragma once

#include <span>
#include <string_view>

namespace maputil {

// The tool window as data: every control's number, kind, text, position and size, in dialog
// units of the window's 8-point font.

enum class ControlKind {
    DefaultPushButton,
    PushButton,
    MapFrame,      // the map view's top-left corner
    DropDownList,  // sorted, with a vertical scroll bar; the height includes the dropped list
    Edit,          // scrolls its text horizontally
    ReadOnlyEdit,
    GroupBox,
    Text,
    RightAlignedText,
    MultiLineCheckBox,
};

struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ControlTemplate {
    int id;  // NoControlId for labels and frames nobody addresses
    ControlKind kind;
    std::string_view text;
    DialogRect rect;
};

inline constexpr int NoControlId = -1;

struct DialogTemplate {
    std::string_view caption;
    std::string_view fontFamily;
    int fontPoints;
    DialogRect rect;
    std::span<const ControlTemplate> controls;  // in template (and tab) order
};

namespace ControlId {
inline constexpr int Exit = 1;
inline constexpr int Help = 2;
inline constexpr int MapView = 1000;
inline constexpr int MapList = 1002;
inline constexpr int ColourList = 1004;
inline constexpr int Refresh = 1005;
inline constexpr int Lon1 = 1007;
inline constexpr int Lat1 = 1008;
inline constexpr int Lon2 = 1009;
inline constexpr int Lat2 = 1010;
inline constexpr int Routes = 1015;
inline constexpr int PX1 = 1016;
inline constexpr int PY1 = 1017;
inline constexpr int PX2 = 1018;
inline constexpr int PY2 = 1019;
inline constexpr int Left = 1020;
inline constexpr int Right = 1021;
inline constexpr int Up = 1022;
inline constexpr int Down = 1023;
inline constexpr int Write = 1024;
}  // namespace ControlId

const DialogTemplate& ToolDialogTemplate();

}  // namespace maputil
