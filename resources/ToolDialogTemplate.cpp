#include "resources/ToolDialogTemplate.h"

#include <array>

namespace maputil {
namespace {

using enum ControlKind;
namespace Id = ControlId;

constexpr ControlTemplate kControls[] = {
    {Id::Exit, DefaultPushButton, "Exit", {389, 264, 40, 14}},
    {Id::MapView, MapFrame, "", {5, 5, 16, 14}},
    {Id::MapList, DropDownList, "", {189, 265, 90, 77}},
    {Id::ColourList, DropDownList, "", {286, 265, 48, 73}},
    {Id::Refresh,
     PushButton,
     "Refresh display (reload cfg, find map display cross)",
     {6, 265, 178, 14}},
    {Id::Lon1, Edit, "", {33, 206, 41, 12}},
    {NoControlId,
     GroupBox,
     "Enter somes remarquable longitude and latitude point to be shown as cross on map to help "
     "you tune the cfg  (ex 51.50  NOT 51'30)",
     {7, 190, 421, 55}},
    {Id::Lat1, Edit, "", {33, 222, 41, 12}},
    {NoControlId, RightAlignedText, "Lon1", {12, 208, 17, 8}},
    {NoControlId, RightAlignedText, "Lat1", {12, 224, 17, 8}},
    {Id::Lon2, Edit, "", {145, 206, 41, 12}},
    {Id::Lat2, Edit, "", {145, 222, 41, 12}},
    {NoControlId, RightAlignedText, "Lon2", {123, 208, 17, 8}},
    {NoControlId, RightAlignedText, "Lat2", {123, 224, 17, 8}},
    {Id::Routes,
     MultiLineCheckBox,
     "Show 11 fake flight beetween rome new-york london geneva tokyo reykjavik san luca and cap "
     "town",
     {7, 249, 420, 10}},
    {Id::PX1, ReadOnlyEdit, "", {89, 206, 27, 12}},
    {NoControlId, Text, "PX", {77, 208, 9, 8}},
    {Id::PY1, ReadOnlyEdit, "", {89, 222, 27, 12}},
    {NoControlId, Text, "PY", {77, 224, 9, 8}},
    {Id::PX2, ReadOnlyEdit, "", {202, 206, 27, 12}},
    {NoControlId, Text, "PX", {190, 208, 9, 8}},
    {Id::PY2, ReadOnlyEdit, "", {202, 222, 27, 12}},
    {NoControlId, Text, "PY", {190, 224, 10, 8}},
    {Id::Left, PushButton, "left", {248, 217, 24, 9}},
    {Id::Right, PushButton, "right", {274, 217, 24, 9}},
    {Id::Up, PushButton, "up", {261, 207, 24, 9}},
    {Id::Down, PushButton, "down", {261, 227, 24, 9}},
    {NoControlId,
     Text,
     "Move \"LongitudeZeroInPixel\"  and \"LatitudeZeroInPixel \" point.",
     {304, 207, 114, 17}},
    {NoControlId, GroupBox, "", {242, 200, 181, 40}},
    {Id::Help, DefaultPushButton, "Help", {344, 264, 40, 14}},
    {Id::Write, PushButton, "Write change to current CFG", {304, 225, 114, 11}},
};

}  // namespace

const DialogTemplate& ToolDialogTemplate() {
    static constexpr DialogTemplate kTemplate{
        "Vantorra map utility", "Microsoft Sans Serif", 8, {0, 0, 435, 287}, kControls};
    return kTemplate;
}

}  // namespace maputil
