/*
 * Holds the tool window's layout as one constant table and hands it out by reference, wrapped with
 * the caption, font and window size. Nothing is built or changed at run time.
 */
#include "resources/ToolDialogTemplate.h"

#include <array>

#include "resources/ToolTexts.h"

namespace maputil {
namespace {

using enum ControlKind;
namespace Id = ControlId;

// Each rectangle is x, y, width, height. Row order is the tab order, so moving a row changes how
// the keyboard walks the window. MapList reaches 265 + 77 = 342, below the window's height of 287,
// because its height counts the dropped list. Up and Down start at x 261, which centres them at
// 273, midway between Left's start at 248 and Right's end at 298.
constexpr ControlTemplate kControls[] = {
    {Id::Exit, DefaultPushButton, texts::Exit, {389, 264, 40, 14}},
    {Id::MapView, MapFrame, "", {5, 5, 16, 14}},
    {Id::MapList, DropDownList, "", {189, 265, 90, 77}},
    {Id::ColourList, DropDownList, "", {286, 265, 48, 73}},
    {Id::Refresh, PushButton, texts::Refresh, {6, 265, 178, 14}},
    {Id::Lon1, Edit, "", {33, 206, 41, 12}},
    {NoControlId, GroupBox, texts::PointsFrame, {7, 190, 421, 55}},
    {Id::Lat1, Edit, "", {33, 222, 41, 12}},
    {NoControlId, RightAlignedText, texts::Lon1, {12, 208, 17, 8}},
    {NoControlId, RightAlignedText, texts::Lat1, {12, 224, 17, 8}},
    {Id::Lon2, Edit, "", {145, 206, 41, 12}},
    {Id::Lat2, Edit, "", {145, 222, 41, 12}},
    {NoControlId, RightAlignedText, texts::Lon2, {123, 208, 17, 8}},
    {NoControlId, RightAlignedText, texts::Lat2, {123, 224, 17, 8}},
    {Id::Routes, MultiLineCheckBox, texts::Routes, {7, 249, 420, 10}},
    {Id::PX1, ReadOnlyEdit, "", {89, 206, 27, 12}},
    {NoControlId, Text, texts::PX, {77, 208, 9, 8}},
    {Id::PY1, ReadOnlyEdit, "", {89, 222, 27, 12}},
    {NoControlId, Text, texts::PY, {77, 224, 9, 8}},
    {Id::PX2, ReadOnlyEdit, "", {202, 206, 27, 12}},
    {NoControlId, Text, texts::PX, {190, 208, 9, 8}},
    {Id::PY2, ReadOnlyEdit, "", {202, 222, 27, 12}},
    {NoControlId, Text, texts::PY, {190, 224, 10, 8}},
    {Id::Left, PushButton, texts::Left, {248, 217, 24, 9}},
    {Id::Right, PushButton, texts::Right, {274, 217, 24, 9}},
    {Id::Up, PushButton, texts::Up, {261, 207, 24, 9}},
    {Id::Down, PushButton, texts::Down, {261, 227, 24, 9}},
    {NoControlId, Text, texts::MoveZeroPoint, {304, 207, 114, 17}},
    {NoControlId, GroupBox, "", {242, 200, 181, 40}},
    {Id::Help, DefaultPushButton, texts::Help, {344, 264, 40, 14}},
    {Id::Write, PushButton, texts::Write, {304, 225, 114, 11}},
};

}  // namespace

const DialogTemplate& ToolDialogTemplate() {
    // Static, so the returned reference stays valid; its span points into kControls without
    // copying it.
    static constexpr DialogTemplate kTemplate{
        texts::Caption, "Microsoft Sans Serif", 8, {0, 0, 435, 287}, kControls};
    return kTemplate;
}

}  // namespace maputil
