/*
 * Makes the dialog template's widgets and hands them out by template number. Build walks the
 * template once, recording each widget in built_, under its number in controls_, and as map_ for
 * the map; it then groups the reference point edits and fills the colour list. Describe reads
 * built_ and points_ to give names and label links, so it has to run after Build. The widgets
 * belong to the window, and this object keeps plain pointers to them.
 */
#include "shell/ToolControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "geometry/ColourPalette.h"
#include "mapdata/MapImageSize.h"
#include "shell/CompactComboStyle.h"
#include "shell/ControlTips.h"
#include "shell/DialogUnits.h"
#include "shell/MapWidget.h"
#include "shell/QtText.h"
#include "view/TranslatedText.h"

namespace maputil {
namespace {

// Row i belongs to reference point i, and its columns follow the members of PointFields:
// longitude, latitude, readout X, readout Y. Build reads them by position, so the two orders must
// stay the same.
constexpr std::array<std::array<int, 4>, ReferencePointCount> kPointIds = {{
    {ControlId::Lon1, ControlId::Lat1, ControlId::PX1, ControlId::PY1},
    {ControlId::Lon2, ControlId::Lat2, ControlId::PX2, ControlId::PY2},
}};

// Build uses the result without a null test, so a new ControlKind needs a case here before the
// template can hold one.
QWidget* MakeControl(const ControlTemplate& control, QWidget& window) {
    const QString text = Translated(control.text);
    switch (control.kind) {
        case ControlKind::DefaultPushButton:
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, &window);
            // Enter must never press a button of its own accord: it would close the tool.
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::MapFrame: {
            auto* map = new MapWidget(&window);
            map->setFocusPolicy(Qt::StrongFocus);
            // Without tracking, Qt reports mouse moves only while a button is held, and hovering
            // over the map would go unseen.
            map->setMouseTracking(true);
            map->setContextMenuPolicy(Qt::DefaultContextMenu);
            return map;
        }
        case ControlKind::DropDownList:
            return new QComboBox(&window);
        case ControlKind::Edit:
            return new QLineEdit(&window);
        case ControlKind::ReadOnlyEdit: {
            auto* edit = new QLineEdit(&window);
            edit->setReadOnly(true);
            return edit;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(text, &window);
        case ControlKind::Text:
        case ControlKind::RightAlignedText: {
            auto* label = new QLabel(text, &window);
            label->setWordWrap(true);
            // A QLabel centres its text vertically unless told otherwise; here the first line
            // stays at the top of the rectangle however many lines the text wraps to.
            label->setAlignment(
                (control.kind == ControlKind::RightAlignedText ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignTop);
            return label;
        }
        case ControlKind::MultiLineCheckBox:
            return new QCheckBox(text, &window);
    }
    return nullptr;
}

}  // namespace

ToolControls::ToolControls(QWidget& window) {
    Build(window);
    Describe();
}

void ToolControls::Build(QWidget& window) {
    for (const ControlTemplate& control : ToolDialogTemplate().controls) {
        QWidget* widget = MakeControl(control, window);
        QRect rect = DialogUnitsToPixels(control.rect);
        if (control.kind == ControlKind::MapFrame) {
            map_ = static_cast<MapWidget*>(widget);
            // The template gives the map's position only. Its size is the image's in pixels, so
            // converting dialog units cannot stretch or crop it.
            rect.setSize({MapImageSize.width, MapImageSize.height});
        } else if (control.kind == ControlKind::DropDownList) {
            // The template's height includes the dropped list; the closed box is one line.
            rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
        }
        widget->setGeometry(rect);
        if (control.kind == ControlKind::GroupBox) {
            widget->lower();  // a frame must not take the clicks of the controls it frames
        }
        // A control without a number can be reached only through built_. If two entries shared a
        // number, the later one would replace the earlier here.
        if (control.id != NoControlId) {
            controls_[control.id] = widget;
        }
        // The entry's address is kept, not a copy, so the template must outlive this object.
        built_.push_back({&control, widget});
    }
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const auto& ids = kPointIds[i];
        // The casts are unchecked: each number in kPointIds has to be an Edit or ReadOnlyEdit
        // entry. The lookup needs controls_ complete, hence a loop of its own after the first.
        points_[i] = {
            static_cast<QLineEdit*>(Control(ids[0])), static_cast<QLineEdit*>(Control(ids[1])),
            static_cast<QLineEdit*>(Control(ids[2])), static_cast<QLineEdit*>(Control(ids[3]))};
    }
    // The colour list never changes; it shows the palette sorted, as a sorted list does.
    std::vector<std::string_view> colours(ColourListOrder.begin(), ColourListOrder.end());
    // Compares the translated names, so the order is alphabetical in the user's language and not
    // in that of the palette.
    std::sort(colours.begin(), colours.end(), [](std::string_view a, std::string_view b) {
        return QString::compare(Translated(a), Translated(b), Qt::CaseInsensitive) < 0;
    });
    for (const std::string_view name : colours) {
        // The second argument is stored under Qt::UserRole, the same value as BytesRole. It is the
        // untranslated name, so a choice means the same colour in every language.
        List(ControlId::ColourList)->addItem(Translated(name), Bytes(name));
    }
    // A combo box selects the first item added to it; -1 takes that back, so no colour appears
    // chosen at the start.
    List(ControlId::ColourList)->setCurrentIndex(-1);
    Control(ControlId::Write)->setEnabled(false);
    // The tool's start-up gives the whole application the lists' narrow arrow; a window made
    // without it gives it to its lists.
    if (dynamic_cast<const CompactComboStyle*>(QApplication::style()) == nullptr) {
        auto* compact = new CompactComboStyle(QApplication::style()->name());
        // QWidget::setStyle does not take ownership, so the window is made the owner of the one
        // style both lists share.
        compact->setParent(&window);
        for (const int id : {ControlId::MapList, ControlId::ColourList}) {
            List(id)->setStyle(compact);
        }
    }
}

void ToolControls::Describe() {
    // The text beside an edit is its label: on its row, the nearest one to its left.
    const auto labelOf = [this](const ControlTemplate& edit) -> QLabel* {
        QLabel* best = nullptr;
        int bestRight = -1;
        for (const auto& [control, widget] : built_) {
            const bool text = control->kind == ControlKind::Text ||
                              control->kind == ControlKind::RightAlignedText;
            const DialogRect& r = control->rect;
            const int middle = r.y + r.height / 2;
            const int right = r.x + r.width;
            // A label is on the edit's row when its middle lies within the edit's height, bottom
            // excluded. For an edit at x 60, y 20, height 12, a label at y 22, height 8 has its
            // middle at 26 and counts. Of two such labels ending at 30 and 55 the second wins; one
            // ending at 61 is not to the left and is passed over.
            if (text && middle >= edit.rect.y && middle < edit.rect.y + edit.rect.height &&
                right <= edit.rect.x && right > bestRight) {
                best = static_cast<QLabel*>(widget);
                bestRight = right;
            }
        }
        return best;
    };
    for (const auto& [control, widget] : built_) {
        switch (control->kind) {
            case ControlKind::Edit:
            case ControlKind::ReadOnlyEdit:
                if (QLabel* label = labelOf(*control)) {
                    label->setBuddy(widget);
                    widget->setAccessibleName(label->text());
                }
                break;
            case ControlKind::GroupBox:
                // A box with a title keeps it as its name. Any untitled box is called the zero
                // point, so a second one would need a test of its own.
                if (control->text.empty()) {
                    widget->setAccessibleName(tr("Zero point"));
                }
                break;
            case ControlKind::MapFrame:
                break;  // named with its tips; its description tells the scene
            case ControlKind::DropDownList:
                // Every list but the map list is named as the colour list; a third list would need
                // its own name here.
                widget->setAccessibleName(control->id == ControlId::MapList ? tr("Map")
                                                                            : tr("Colour"));
                break;
            default:
                widget->setAccessibleName(Translated(control->text));
                break;
        }
    }
    ControlTips::Explain(*this);
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        for (QLineEdit* readout : {points_[i].readoutX, points_[i].readoutY}) {
            // Read-only, and looking it: the window's colour instead of an edit's.
            QPalette palette = readout->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            readout->setPalette(palette);
        }
    }
}

QWidget* ToolControls::Control(int id) const {
    // Uses find, as operator[] would add a null entry for an unknown number.
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QComboBox* ToolControls::List(int id) const {
    // Unchecked: the number must be a list's. An unknown number still gives null.
    return static_cast<QComboBox*>(Control(id));
}

QPushButton* ToolControls::Button(int id) const {
    return static_cast<QPushButton*>(Control(id));
}

}  // namespace maputil
