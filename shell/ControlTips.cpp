/*
 * Gives the window's controls their tooltips, and some of them accessible names and placeholders.
 * Explain goes through two tables of control ids, then the fields of each point, and last the map;
 * FieldTip words the tips of the coordinate fields. The texts only describe keys and actions, and
 * nothing here binds them, so a changed shortcut has to be changed in these texts as well.
 */
#include "shell/ControlTips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "resources/ToolDialogTemplate.h"
#include "shell/MapWidget.h"
#include "shell/ToolControls.h"

namespace maputil {

QString ControlTips::FieldTip(std::size_t point, CoordinateField field) {
    // Points are counted from zero in the code and from one in the texts: index 0 reads "point 1".
    const QString number = QString::number(point + 1);
    return field == CoordinateField::Longitude
               ? tr("Longitude of point %1: decimal degrees (12.4964 or 12,4964), "
                    "12\u00b0"
                    "29'47\"E, 12 29 47 E, or a pasted pair such as 41.9028, 12.4964. "
                    "A city's name, such as Rome, works too.")
                     .arg(number)
               : tr("Latitude of point %1: decimal degrees (41.9028 or 41,9028), "
                    "41\u00b0"
                    "54'10\"N, 41 54 10 N, or a pasted pair such as 41.9028, 12.4964. "
                    "A city's name, such as Rome, works too.")
                     .arg(number);
}

// The controls must exist before this is called, because the pointers are used as they come. The
// tables are built anew on each call, so their texts are in the language whose translator is
// installed at that time.
void ControlTips::Explain(const ToolControls& controls) {
    const std::pair<int, QString> nudges[] = {
        {ControlId::Left, tr("Move the zero point left (Left arrow; Shift 10, Ctrl 100)")},
        {ControlId::Right, tr("Move the zero point right (Right arrow; Shift 10, Ctrl 100)")},
        {ControlId::Up, tr("Move the zero point up (Up arrow; Shift 10, Ctrl 100)")},
        {ControlId::Down, tr("Move the zero point down (Down arrow; Shift 10, Ctrl 100)")},
    };
    for (const auto& [id, text] : nudges) {
        // One text serves as both the accessible name and the tooltip of these four. The controls
        // of the second table get only a tooltip, and their accessible names stay as they are.
        controls.Control(id)->setAccessibleName(text);
        controls.Control(id)->setToolTip(text);
    }
    const std::pair<int, QString> tips[] = {
        {ControlId::Exit, tr("Close the tool (Ctrl+Q); an unsaved change is asked about first")},
        {ControlId::Help, tr("Explain the window and list its keys (F1)")},
        {ControlId::Refresh, tr("Read the map folder again (F5)")},
        {ControlId::Write, tr("Write the calibration to the map's .cfg file (Ctrl+S)")},
        {ControlId::Routes, tr("Show the sample routes between world cities")},
        {ControlId::ColourList, tr("The colour of the crosses, pins and routes")},
    };
    for (const auto& [id, text] : tips) {
        controls.Control(id)->setToolTip(text);
    }
    for (std::size_t i = 0; i < controls.Points().size(); ++i) {
        const PointFields& point = controls.Points()[i];
        const QString number = QString::number(i + 1);
        // FieldTip takes the index counted from zero and adds the one itself, so it gets i and not
        // the number made above for the readouts.
        point.longitude->setToolTip(FieldTip(i, CoordinateField::Longitude));
        point.latitude->setToolTip(FieldTip(i, CoordinateField::Latitude));
        // A placeholder shows only while its field is empty and is never part of the field's text.
        point.longitude->setPlaceholderText(tr("e.g. 12.5"));
        point.latitude->setPlaceholderText(tr("e.g. 41.9"));
        point.readoutX->setAccessibleName(tr("Pixel x of point %1").arg(number));
        point.readoutY->setAccessibleName(tr("Pixel y of point %1").arg(number));
        point.readoutX->setToolTip(tr("The pixel column of cross %1").arg(number));
        point.readoutY->setToolTip(tr("The pixel row of cross %1").arg(number));
    }
    MapWidget* map = controls.Map();
    map->setAccessibleName(tr("Map view"));
    map->setToolTip(
        tr("Arrow keys move the zero point (Shift 10, Ctrl 100); drag with the mouse to do the "
           "same. Alt+arrow keys move the last pin placed (Shift 10). L loupes, G graticule, "
           "C coastlines, F fit the calibration to the coastlines, Z a loupe under the mouse. "
           "Right-click, Shift+F10 or the Menu key: pins, fits, undo."));
}

}  // namespace maputil
