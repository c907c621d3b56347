/*
 * Carries a scene into the window's controls and the composed map image. Render takes the title,
 * the lists, the routes box, the reference points, the actions and the map in turn, comparing much
 * of the scene with shown_, the copy of the last one, and stores the new scene there at the end.
 * Until rendered_ is set, that copy is a default scene, so title, lists and field texts are then
 * filled without trusting the comparison. Whether the map needs a new frame is left to composer_.
 */
#include "shell/SceneRenderer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>

#include "shell/ControlTips.h"
#include "shell/MapWidget.h"
#include "shell/QtText.h"
#include "shell/ToolActions.h"
#include "shell/ToolControls.h"
#include "view/TranslatedText.h"

namespace maputil {

SceneRenderer::SceneRenderer(QWidget& window, ToolControls& controls, ToolActions& actions,
                             const QtMapImageSource& images)
    : window_(window), controls_(controls), actions_(actions), composer_(images) {}

// Meant to be called before the command for the typed text runs. With 12.5 typed and noted, a
// scene that also holds 12.5 compares equal in RenderPoint and setText is not called; a scene with
// another text still rewrites the field. The point must be below ReferencePointCount.
void SceneRenderer::NoteTyped(std::size_t point, bool longitude, const std::string& text) {
    (longitude ? shown_.points[point].longitudeText : shown_.points[point].latitudeText) = text;
}

void SceneRenderer::Render(const Scene& scene) {
    if (!rendered_ || scene.caption != shown_.caption) {
        window_.setWindowTitle(Text(scene.caption));
    }
    RenderMapList(scene);
    RenderColourList(scene);
    {
        auto* routes = static_cast<QCheckBox*>(controls_.Control(ControlId::Routes));
        // setChecked emits toggled, which ToolCommands turns into SetRoutesShown: unblocked,
        // showing a scene would send a command back.
        const QSignalBlocker blocker(routes);
        routes->setChecked(scene.routesShown);
    }
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        RenderPoint(i, scene.points[i]);
    }
    SetEnabledKeepingFocus(controls_.Control(ControlId::Write), scene.writeEnabled);
    actions_.undo->setEnabled(scene.canUndo);
    actions_.redo->setEnabled(scene.canRedo);
    actions_.revert->setEnabled(scene.canRevert);
    // No blocker is needed for the actions: ToolCommands listens to triggered, which setChecked
    // does not emit.
    actions_.loupes->setChecked(scene.loupesShown);
    actions_.graticule->setChecked(scene.graticuleShown);
    actions_.coastlines->setChecked(scene.coastlinesShown);
    actions_.fitCoastlines->setEnabled(scene.canFitCoastlines);
    actions_.calibration->setEnabled(scene.imageShown);
    RenderMap(scene);
    // Last, since the steps above compare the new scene with the old one.
    shown_ = scene;
    rendered_ = true;
}

void SceneRenderer::RenderMapList(const Scene& scene) {
    QComboBox* list = controls_.List(ControlId::MapList);
    const QSignalBlocker blocker(list);
    const bool rebuilt = !rendered_ || scene.maps != shown_.maps;
    if (rebuilt) {
        list->clear();
        for (const MapListEntry& entry : scene.maps) {
            const QString text = Text(entry.shown);
            int at = 0;
            // Entries are sorted without regard to case, equal ones going behind those already
            // there: with alps and Rome listed, Berlin passes alps, stops at Rome and lands at
            // index 1. The comparison needs whole texts, so names are shortened only after the
            // last insertion.
            while (at < list->count() &&
                   QString::compare(list->itemText(at), text, Qt::CaseInsensitive) <= 0) {
                ++at;
            }
            list->insertItem(at, text, Bytes(entry.name));
            list->setItemData(at, text, Qt::ToolTipRole);
        }
        // A name too long for the closed list ends in "…"; the whole name is its tooltip.
        QStyleOptionComboBox option;
        option.initFrom(list);
        const int room =
            list->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                .width();
        for (int i = 0; i < list->count(); ++i) {
            const QString whole = list->itemData(i, Qt::ToolTipRole).toString();
            list->setItemText(i, list->fontMetrics().elidedText(whole, Qt::ElideRight, room));
        }
    }
    if (rebuilt || scene.selectedMap != shown_.selectedMap) {
        // Searched by the name's bytes, since the text may have been shortened. No selected map,
        // or a name that is not in the list, gives -1, which leaves the list without a current
        // entry and without a tooltip.
        mapIndex_ = scene.selectedMap ? list->findData(Bytes(*scene.selectedMap), BytesRole,
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive)
                                      : -1;
        list->setToolTip(mapIndex_ >= 0 ? list->itemData(mapIndex_, Qt::ToolTipRole).toString()
                                        : QString());
    }
    list->setCurrentIndex(mapIndex_);
}

void SceneRenderer::RenderColourList(const Scene& scene) {
    QComboBox* colours = controls_.List(ControlId::ColourList);
    const QSignalBlocker blocker(colours);
    if (!rendered_ || scene.colourName != shown_.colourName) {
        colourIndex_ = colours->findData(Bytes(scene.colourName), BytesRole, Qt::MatchExactly);
    }
    colours->setCurrentIndex(colourIndex_);
}

void SceneRenderer::RenderPoint(std::size_t index, const PointScene& point) {
    const PointFields& fields = controls_.Points()[index];
    const PointScene& before = shown_.points[index];
    const auto show = [&](QLineEdit* field, const std::string& text, const std::string& was) {
        if (!rendered_ || text != was) {
            field->setText(Text(text));
        }
    };
    show(fields.longitude, point.longitudeText, before.longitudeText);
    show(fields.latitude, point.latitudeText, before.latitudeText);
    show(fields.readoutX, point.readoutX, before.readoutX);
    show(fields.readoutY, point.readoutY, before.readoutY);
    const auto mark = [&](QLineEdit* field, const ToolText& problem, CoordinateField which) {
        static const QString kMarked = QStringLiteral("QLineEdit { border: 1px solid #d00000; }");
        const QString style = problem.empty() ? QString() : kMarked;
        // Setting a style sheet makes Qt style the widget anew, so it is compared first with the
        // one the field has.
        if (field->styleSheet() != style) {
            field->setStyleSheet(style);
        }
        // The problem takes the place of the field's usual tip, which comes back once the problem
        // is gone.
        const QString tip =
            problem.empty() ? ControlTips::FieldTip(index, which) : Translated(problem);
        if (field->toolTip() != tip) {
            field->setToolTip(tip);
        }
    };
    mark(fields.longitude, point.longitudeProblem, CoordinateField::Longitude);
    mark(fields.latitude, point.latitudeProblem, CoordinateField::Latitude);
}

void SceneRenderer::RenderMap(const Scene& scene) {
    MapWidget* map = controls_.Map();
    // Set before LabelRect is asked below, so that the rectangle belongs to this scene's label.
    map->SetLabel(Translated(scene.label.text), scene.label.corner);
    FrameContent content{scene.imageShown,
                         window_.palette().window().color().rgb(),
                         scene.colour,
                         scene.marks,
                         scene.coastline,
                         scene.coastlineColour,
                         scene.loupes,
                         map->devicePixelRatioF(),
                         {}};
    if (!scene.marks.guides.empty()) {
        // The degrees stay off the label where the map shows it; without degrees a new place
        // of the label needs no new frame.
        content.keepClear = scene.keepClear;
        const QRect label = map->LabelRect();
        if (label.isValid()) {
            // QRect's right and bottom are the last pixels inside, so 1 is added to give the edges
            // just past them: a label 20 wide at left 10 has right() 29 and is passed as 30.
            content.keepClear.push_back(
                {label.left(), label.top(), label.right() + 1, label.bottom() + 1});
        }
    }
    if (composer_.Compose(content)) {
        map->SetFrame(composer_.Frame());
    }
    if (!rendered_ || scene.mapDescription != shown_.mapDescription) {
        // Qt tells assistive technology of the change: a Write's confirmation is heard.
        map->setAccessibleDescription(Translated(scene.mapDescription));
    }
}

void SceneRenderer::SetEnabledKeepingFocus(QWidget* widget, bool enabled) {
    // The focus must be asked for before setEnabled, since disabling the widget moves it away.
    if (!enabled && widget->hasFocus()) {
        // Qt would hand the focus to the next control, which may be Exit: one Space more and
        // the tool is gone.
        controls_.Map()->setFocus(Qt::OtherFocusReason);
    }
    widget->setEnabled(enabled);
}

}  // namespace maputil
