#include "shell/ToolDialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "controller/CoordinateText.h"
#include "controller/ToolController.h"
#include "mapdata/MapImageSize.h"
#include "resources/CityTable.h"
#include "resources/ToolDialogTemplate.h"
#include "shell/CompactComboStyle.h"
#include "shell/DialogUnits.h"
#include "shell/MapWidget.h"
#include "shell/ReadoutField.h"
#include "shell/TitledFrame.h"
#include "shell/ToolPrompts.h"
#include "view/MapDecorations.h"
#include "view/MapView.h"
#include "view/QtMapImages.h"

namespace maputil {
namespace {

// Map names are file names: bytes that need not be valid UTF-8. Each list entry keeps its
// bytes beside the text it shows, so what is chosen is exactly what the folder holds.
constexpr int kBytesRole = Qt::UserRole;

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QByteArray Bytes(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

constexpr std::array<std::array<int, 4>, ReferencePointCount> kPointIds = {{
    {ControlId::Lon1, ControlId::Lat1, ControlId::PX1, ControlId::PY1},
    {ControlId::Lon2, ControlId::Lat2, ControlId::PX2, ControlId::PY2},
}};

constexpr std::array<std::pair<int, NudgeDirection>, 4> kNudgeButtons = {{
    {ControlId::Left, NudgeDirection::Left},
    {ControlId::Right, NudgeDirection::Right},
    {ControlId::Up, NudgeDirection::Up},
    {ControlId::Down, NudgeDirection::Down},
}};

std::optional<NudgeDirection> ArrowDirection(int key) {
    switch (key) {
        case Qt::Key_Left:
            return NudgeDirection::Left;
        case Qt::Key_Right:
            return NudgeDirection::Right;
        case Qt::Key_Up:
            return NudgeDirection::Up;
        case Qt::Key_Down:
            return NudgeDirection::Down;
        default:
            return std::nullopt;
    }
}

Modifiers HeldIn(Qt::KeyboardModifiers held) {
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
}

QStringList CityNames() {
    QStringList names;
    for (const City& city : Cities()) {
        names << Text(city.name);
    }
    return names;
}

// The city of exactly that name, case aside.
const City* FindCity(std::string_view typed) {
    const QString name = Text(typed).trimmed();
    if (name.isEmpty()) {
        return nullptr;
    }
    for (const City& city : Cities()) {
        if (QString::compare(Text(city.name), name, Qt::CaseInsensitive) == 0) {
            return &city;
        }
    }
    return nullptr;
}

PixelPoint PixelOf(const QPointF& position) {
    return {static_cast<std::int32_t>(std::floor(position.x())),
            static_cast<std::int32_t>(std::floor(position.y()))};
}

// Marked for translation where it is defined; shown through tr() in ShowHelp.
const char* const kHelpText = QT_TRANSLATE_NOOP(
    "maputil::ToolDialog",
    "This tool calibrates the background maps that lie beside it: for each map, an image "
    "(Name.jpg, 635 x 292 pixels) and a calibration file (Name.cfg). Choose the map in the "
    "list at the bottom; its context menu shows \"Maps not listed\u2026\", the calibration "
    "files of the folder that gave no map, and why.\n\n"
    "Type a place you know into Lon1 and Lat1, and another into Lon2 and Lat2: decimal degrees "
    "(51.50), 51\u00b030'N, 51 30 N, 12,4964, or a pasted pair such as 41.9028, 12.4964 "
    "(latitude first), which fills both fields. A city's name, such as Rome, is completed, and "
    "the fields' context menu lists the cities. A cross follows as you type, and PX / PY give "
    "its pixel. A field framed in red holds a value out of range or no coordinate at all. The "
    "check box shows the routes between world cities; the colour list sets the colour of every "
    "mark.\n\n"
    "Move the zero point, and every mark with it, until the crosses sit on their places: drag "
    "the map with the mouse, or press left, right, up and down (or the arrow keys while the map "
    "or a nudge button has the focus): 1 pixel a press, 10 with Shift, 100 with Ctrl. The label "
    "in the map's corner shows the degrees under the mouse, or the zero point and the "
    "ratios.\n\n"
    "On the map, L shows a loupe for each cross and G the graticule. Right-click where a "
    "typed place really is to pin it: the label then shows what is left after the best shift, "
    "and the menu moves the zero point to a pin or fits the zero point and both ratios to two "
    "pins.\n\n"
    "Ctrl+Z undoes a change, Ctrl+Shift+Z or Ctrl+Y redoes it; the map's context menu also "
    "offers \"Revert to file\". A caption ending in * means the calibration differs from the "
    "file. \"Write change to current CFG\" saves it in the map's calibration file.\n\n"
    "\"Refresh display\" reads the folder again. Choosing another map, Refresh and Exit ask "
    "before an unsaved change is lost. Exit closes the tool.");

}  // namespace

ToolDialog::ToolDialog(ToolController& controller, QtMapImages& images, ToolPrompts& prompts,
                       QWidget* parent)
    : QDialog(parent), controller_(controller), images_(images), prompts_(prompts) {
    const DialogTemplate& dialog = ToolDialogTemplate();
    setWindowTitle(BaseCaption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont font(DialogFontFamily);
    font.setPixelSize(DialogFontPixels);
    setFont(font);
    setFixedSize(DialogUnitsToPixels(dialog.rect).size());
    BuildControls();
    DescribeControls();
    BuildActions();
    ConnectCommands();
}

ToolDialog::~ToolDialog() {
    // Hiding moves the focus, and a field losing it would send a command to a window that is
    // half gone.
    for (const PointFields& point : points_) {
        point.longitude->disconnect(this);
        point.latitude->disconnect(this);
    }
    mapView_->removeEventFilter(this);
    hide();
}

QString ToolDialog::BaseCaption() const {
    return Text(ToolDialogTemplate().caption) + QStringLiteral(" " MAP_UTILITY_VERSION);
}

void ToolDialog::BuildControls() {
    // Made in the template's order, which is thus the order the Tab key walks, as in the
    // dialog the template describes.
    // The readouts keep what lies beneath them under the application's own style (a proxy of
    // it has no name of its own); under a style sheet, whose style has none either, they are
    // plain read-only fields.
    const QStyle* appStyle = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(appStyle)) {
        appStyle = proxy->baseStyle();
    }
    ReadoutField::PanelStyle* readoutStyle = nullptr;
    if (!appStyle->name().isEmpty() && qApp->styleSheet().isEmpty()) {
        readoutStyle = new ReadoutField::PanelStyle(appStyle->name());
        readoutStyle->setParent(this);
    }
    for (const ControlTemplate& control : ToolDialogTemplate().controls) {
        const QString text = Text(control.text);
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::DefaultPushButton:
            case ControlKind::PushButton: {
                auto* button = new QPushButton(text, this);
                // Enter must never press a button of its own accord: it would close the tool.
                button->setAutoDefault(false);
                widget = button;
                break;
            }
            case ControlKind::MapFrame:
                mapView_ = new MapWidget(this);
                mapView_->setFocusPolicy(Qt::StrongFocus);
                mapView_->setMouseTracking(true);
                mapView_->setContextMenuPolicy(Qt::DefaultContextMenu);
                widget = mapView_;
                break;
            case ControlKind::DropDownList:
                widget = new QComboBox(this);
                break;
            case ControlKind::Edit:
                widget = new QLineEdit(this);
                break;
            case ControlKind::ReadOnlyEdit:
                if (readoutStyle != nullptr) {
                    widget = new ReadoutField(readoutStyle, this);
                } else {
                    auto* edit = new QLineEdit(this);
                    edit->setReadOnly(true);
                    widget = edit;
                }
                break;
            case ControlKind::GroupBox:
                widget = new TitledFrame(text, this);
                break;
            case ControlKind::Text:
            case ControlKind::RightAlignedText: {
                auto* label = new QLabel(text, this);
                label->setWordWrap(true);
                label->setAlignment((control.kind == ControlKind::RightAlignedText
                                         ? Qt::AlignRight
                                         : Qt::AlignLeft) |
                                    Qt::AlignTop);
                widget = label;
                break;
            }
            case ControlKind::MultiLineCheckBox:
                widget = new QCheckBox(text, this);
                break;
        }
        QRect rect = DialogUnitsToPixels(control.rect);
        if (control.kind == ControlKind::MapFrame) {
            rect.setSize({MapImageSize.width, MapImageSize.height});
        } else if (control.kind == ControlKind::DropDownList) {
            // The template's height includes the dropped list; the closed box is one line.
            rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
        }
        widget->setGeometry(rect);
        if (control.kind == ControlKind::GroupBox) {
            widget->lower();  // a frame must not take the clicks of the controls it frames
        }
        if (control.id != NoControlId) {
            controls_[control.id] = widget;
        }
        built_.push_back({&control, widget});
    }
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const auto& ids = kPointIds[i];
        points_[i] = {
            static_cast<QLineEdit*>(Control(ids[0])), static_cast<QLineEdit*>(Control(ids[1])),
            static_cast<QLineEdit*>(Control(ids[2])), static_cast<QLineEdit*>(Control(ids[3]))};
    }
    // The colour list never changes; it shows the palette sorted, as a sorted list does.
    std::vector<std::string_view> colours(ColourListOrder.begin(), ColourListOrder.end());
    std::sort(colours.begin(), colours.end(), [](std::string_view a, std::string_view b) {
        return QString::compare(Text(a), Text(b), Qt::CaseInsensitive) < 0;
    });
    for (const std::string_view name : colours) {
        List(ControlId::ColourList)->addItem(Text(name), Bytes(name));
    }
    List(ControlId::ColourList)->setCurrentIndex(-1);
    controls_.at(ControlId::Write)->setEnabled(false);
    // The tool's start-up gives the whole application the lists' narrow arrow; a window made
    // without it gives it to its lists.
    if (dynamic_cast<const CompactComboStyle*>(QApplication::style()) == nullptr) {
        auto* compact = new CompactComboStyle(QApplication::style()->name());
        compact->setParent(this);
        for (const int id : {ControlId::MapList, ControlId::ColourList}) {
            List(id)->setStyle(compact);
        }
    }

    mapView_->installEventFilter(this);
    for (const int id : {ControlId::MapList, ControlId::ColourList}) {
        List(id)->installEventFilter(this);
    }
    for (const auto& [id, direction] : kNudgeButtons) {
        Control(id)->installEventFilter(this);
    }
}

void ToolDialog::DescribeControls() {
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
                if (control->text.empty()) {
                    widget->setAccessibleName(tr("Zero point"));
                }
                break;
            case ControlKind::MapFrame:
                widget->setAccessibleName(tr("Map"));
                widget->setAccessibleDescription(
                    tr("The map image with the marks. Drag it, or press the arrow keys, to move "
                       "the zero point."));
                break;
            case ControlKind::DropDownList:
                widget->setAccessibleName(control->id == ControlId::MapList ? tr("Map")
                                                                            : tr("Colour"));
                break;
            default:
                widget->setAccessibleName(Text(control->text));
                break;
        }
    }
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const QString number = QString::number(i + 1);
        points_[i].readoutX->setAccessibleDescription(tr("Pixel column of point %1").arg(number));
        points_[i].readoutY->setAccessibleDescription(tr("Pixel row of point %1").arg(number));
        for (QLineEdit* readout : {points_[i].readoutX, points_[i].readoutY}) {
            // Read-only, and looking it: the window's colour instead of an edit's.
            QPalette palette = readout->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            readout->setPalette(palette);
        }
    }
}

void ToolDialog::BuildActions() {
    undo_ = new QAction(tr("Undo"), this);
    undo_->setShortcut(QKeySequence::Undo);
    redo_ = new QAction(tr("Redo"), this);
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    revert_ = new QAction(tr("Revert to file"), this);
    // Window-wide, so that they work wherever the focus is; a Lon/Lat field that has the
    // focus takes these keys for itself first.
    addActions({undo_, redo_, revert_});
    // Keys of the map alone (L and G are letters a field must take): see HandleMapEvent.
    loupes_ = new QAction(tr("Loupes"), this);
    loupes_->setCheckable(true);
    loupes_->setShortcut(Qt::Key_L);
    loupes_->setShortcutContext(Qt::WidgetShortcut);
    graticule_ = new QAction(tr("Graticule"), this);
    graticule_->setCheckable(true);
    graticule_->setShortcut(Qt::Key_G);
    graticule_->setShortcutContext(Qt::WidgetShortcut);
    connect(loupes_, &QAction::triggered, this,
            [this](bool on) { Do([&] { controller_.SetLoupesShown(on); }); });
    connect(graticule_, &QAction::triggered, this,
            [this](bool on) { Do([&] { controller_.SetGraticuleShown(on); }); });
    connect(undo_, &QAction::triggered, this, [this] { Do([this] { controller_.Undo(); }); });
    connect(redo_, &QAction::triggered, this, [this] { Do([this] { controller_.Redo(); }); });
    connect(revert_, &QAction::triggered, this, [this] { Do([this] { controller_.Revert(); }); });
}

template <typename Command>
void ToolDialog::Do(Command&& command) {
    command();
    if (!closed_) {
        Render();
    }
}

void ToolDialog::ConnectCommands() {
    auto onClick = [this](int id, auto command) {
        connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this,
                [this, command] { Do(command); });
    };
    onClick(ControlId::Exit, [this] { controller_.Exit(); });
    connect(static_cast<QPushButton*>(Control(ControlId::Help)), &QPushButton::clicked, this,
            [this] { ShowHelp(); });
    onClick(ControlId::Refresh, [this] { controller_.Refresh(); });
    for (const auto& [id, direction] : kNudgeButtons) {
        onClick(id, [this, direction = direction] {
            controller_.Nudge(direction, HeldIn(QGuiApplication::queryKeyboardModifiers()));
        });
    }
    onClick(ControlId::Write, [this] { controller_.Write(); });
    connect(List(ControlId::MapList), &QComboBox::activated, this, [this](int index) {
        const std::string name =
            List(ControlId::MapList)->itemData(index, kBytesRole).toByteArray().toStdString();
        Do([&] { controller_.ChooseMap(name); });
    });
    connect(List(ControlId::ColourList), &QComboBox::activated, this, [this](int index) {
        const std::string name =
            List(ControlId::ColourList)->itemData(index, kBytesRole).toByteArray().toStdString();
        Do([&] { controller_.ChooseColour(name); });
    });
    connect(static_cast<QCheckBox*>(Control(ControlId::Routes)), &QCheckBox::toggled, this,
            [this](bool on) { Do([&] { controller_.SetRoutesShown(on); }); });
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        // The field already shows what was typed: the scene's copy is brought up to date so
        // that rendering leaves the field (and its cursor) alone.
        connect(points_[i].longitude, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            shown_.points[i].longitudeText = Utf8(text);
            Do([&] { controller_.SetPointText(i, Utf8(text), shown_.points[i].latitudeText); });
        });
        connect(points_[i].latitude, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            shown_.points[i].latitudeText = Utf8(text);
            Do([&] { controller_.SetPointText(i, shown_.points[i].longitudeText, Utf8(text)); });
        });
        const std::pair<QLineEdit*, CoordinateField> fields[] = {
            {points_[i].longitude, CoordinateField::Longitude},
            {points_[i].latitude, CoordinateField::Latitude}};
        for (const auto& [field, which] : fields) {
            // Enter and the focus leaving the field alike.
            connect(field, &QLineEdit::editingFinished, this, [this, i, which = which] {
                const PointScene& point = shown_.points[i];
                const std::string& typed =
                    which == CoordinateField::Longitude ? point.longitudeText : point.latitudeText;
                if (const City* city = FindCity(typed)) {
                    ChooseCity(i, *city);
                    return;
                }
                Do([&] { controller_.ConfirmPointText(i, which); });
            });
            field->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(field, &QWidget::customContextMenuRequested, this,
                    [this, i, field = field](const QPoint& at) { ShowFieldMenu(i, field, at); });
        }
        // Made when the first letter is typed: the first frame needs no city.
        connect(points_[i].longitude, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { OfferCities(i, text); });
    }
    auto* maps = List(ControlId::MapList);
    maps->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(maps, &QWidget::customContextMenuRequested, this, [this, maps](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(tr("Maps not listed\u2026"), this, [this] {
            prompts_.ShowMessage(QMessageBox::Information, tr("Maps not listed"),
                                 Text(controller_.MapsNotListedText()));
        });
        menu.exec(maps->mapToGlobal(at));
    });
}

void ToolDialog::OfferCities(std::size_t index, const QString& typed) {
    QLineEdit* field = points_[index].longitude;
    if (field->completer() != nullptr) {
        return;
    }
    auto* completer = new QCompleter(CityNames(), field);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchStartsWith);
    field->setCompleter(completer);
    connect(
        completer, qOverload<const QString&>(&QCompleter::activated), this,
        [this, index](const QString& name) {
            if (const City* city = FindCity(Utf8(name))) {
                ChooseCity(index, *city);
            }
        },
        Qt::QueuedConnection);
    // The letter that made it is completed like every one after it.
    completer->setCompletionPrefix(typed);
    if (!typed.isEmpty() && !typed.front().isDigit() && typed.front() != u'-') {
        completer->complete();
    }
}

void ToolDialog::ChooseCity(std::size_t index, const City& city) {
    Do([&] {
        controller_.SetPointText(index, DegreesText(city.longitude), DegreesText(city.latitude));
    });
}

void ToolDialog::ShowFieldMenu(std::size_t index, QLineEdit* field, const QPoint& at) {
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    menu->addSeparator();
    QMenu* cities = menu->addMenu(tr("Cities"));
    QMenu* letter = nullptr;
    QChar initial;
    for (const City& city : Cities()) {
        const QString name = Text(city.name);
        if (letter == nullptr || name.front().toUpper() != initial) {
            initial = name.front().toUpper();
            letter = cities->addMenu(QString(initial));
        }
        letter->addAction(name, this, [this, index, &city] { ChooseCity(index, city); });
    }
    menu->exec(field->mapToGlobal(at));
}

bool ToolDialog::OpenTool(const std::filesystem::path& programPath) {
    controller_.Start(programPath);
    controller_.Open();
    if (closed_) {
        return false;
    }
    Render();
    points_[0].longitude->setFocus();
    return !closed_;
}

int ToolDialog::Run(const std::filesystem::path& programPath) {
    if (OpenTool(programPath)) {
        exec();
    }
    return 0;
}

QWidget* ToolDialog::Control(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

QComboBox* ToolDialog::List(int id) const {
    return static_cast<QComboBox*>(Control(id));
}

void ToolDialog::Render() {
    const Scene scene = controller_.CurrentScene();
    const Scene& before = shown_;
    if (!rendered_ || scene.caption != before.caption) {
        setWindowTitle(Text(scene.caption));
    }
    RenderMapList(scene);
    {
        QComboBox* colours = List(ControlId::ColourList);
        const QSignalBlocker blocker(colours);
        if (!rendered_ || scene.colourName != before.colourName) {
            colourIndex_ = colours->findData(Bytes(scene.colourName), kBytesRole, Qt::MatchExactly);
        }
        colours->setCurrentIndex(colourIndex_);
    }
    {
        auto* routes = static_cast<QCheckBox*>(Control(ControlId::Routes));
        const QSignalBlocker blocker(routes);
        routes->setChecked(scene.routesShown);
    }
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        RenderPoint(scene.points[i], before.points[i], points_[i]);
    }
    SetEnabledKeepingFocus(Control(ControlId::Write), scene.writeEnabled);
    undo_->setEnabled(scene.canUndo);
    redo_->setEnabled(scene.canRedo);
    revert_->setEnabled(scene.canRevert);
    loupes_->setChecked(scene.loupesShown);
    graticule_->setChecked(scene.graticuleShown);
    RenderFrame(scene);
    mapView_->SetLabel(Text(scene.label.text), scene.label.corner);
    shown_ = scene;
    rendered_ = true;
}

void ToolDialog::RenderMapList(const Scene& scene) {
    QComboBox* list = List(ControlId::MapList);
    const QSignalBlocker blocker(list);
    const bool rebuilt = !rendered_ || scene.maps != shown_.maps;
    if (rebuilt) {
        list->clear();
        for (const MapListEntry& entry : scene.maps) {
            const QString text = Text(entry.shown);
            int at = 0;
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
        mapIndex_ = scene.selectedMap ? list->findData(Bytes(*scene.selectedMap), kBytesRole,
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive)
                                      : -1;
        list->setToolTip(mapIndex_ >= 0 ? list->itemData(mapIndex_, Qt::ToolTipRole).toString()
                                        : QString());
    }
    list->setCurrentIndex(mapIndex_);
}

void ToolDialog::RenderPoint(const PointScene& point, const PointScene& before,
                             const PointFields& fields) {
    if (!rendered_ || point.longitudeText != before.longitudeText) {
        fields.longitude->setText(Text(point.longitudeText));
    }
    if (!rendered_ || point.latitudeText != before.latitudeText) {
        fields.latitude->setText(Text(point.latitudeText));
    }
    // Only what changed: each text set repaints the field, and the frame beneath it.
    if (!rendered_ || point.readoutX != before.readoutX) {
        ShowReadoutText(*fields.readoutX, Text(point.readoutX));
    }
    if (!rendered_ || point.readoutY != before.readoutY) {
        ShowReadoutText(*fields.readoutY, Text(point.readoutY));
    }
    const auto mark = [&](QLineEdit* field, const std::string& problem) {
        static const QString kMarked = QStringLiteral("QLineEdit { border: 1px solid #d00000; }");
        const QString style = problem.empty() ? QString() : kMarked;
        if (field->styleSheet() != style) {
            field->setStyleSheet(style);
        }
        const QString tip = Text(problem);
        if (field->toolTip() != tip) {
            field->setToolTip(tip);
        }
    };
    mark(fields.longitude, point.longitudeProblem);
    mark(fields.latitude, point.latitudeProblem);
}

void ToolDialog::RenderFrame(const Scene& scene) {
    const QImage& image = images_.Image();
    const QRgb background = palette().window().color().rgb();
    const qint64 imageKey = scene.imageShown ? image.cacheKey() : 0;
    const qreal scale = mapView_->devicePixelRatioF();
    const bool same = rendered_ && imageKey == framedImage_ && background == framedBackground_ &&
                      scale == framedScale_ && scene.marks == shown_.marks &&
                      scene.colour == shown_.colour && scene.loupes == shown_.loupes;
    if (same) {
        return;
    }
    if (QImage keyed = images_.TakeKeyed(background); !keyed.isNull()) {
        composer_.Offer(std::move(keyed), image, background);
    }
    mapView_->UpdateFrame([&](QImage& frame) {
        QRegion changed = composer_.Compose(frame, scene.imageShown ? image : QImage(), background,
                                            scene.colour, scene.marks, scale);
        if (!scene.marks.guides.empty() || !scene.loupes.empty()) {
            // They are drawn over every mark; and a frame with them is made in full next time.
            DrawMapDecorations(frame, scene.marks.guides, scene.loupes, scene.colour);
            changed = QRect(QPoint(0, 0), frame.deviceIndependentSize().toSize());
        }
        return changed;
    });
    framedImage_ = imageKey;
    framedBackground_ = background;
    framedScale_ = scale;
}

void ToolDialog::SetEnabledKeepingFocus(QWidget* widget, bool enabled) {
    if (!enabled && widget->hasFocus()) {
        // Qt would hand the focus to the next control, which may be Exit: one Space more and
        // the tool is gone.
        mapView_->setFocus(Qt::OtherFocusReason);
    }
    widget->setEnabled(enabled);
}

void ToolDialog::ShowHelp() {
    prompts_.ShowMessage(QMessageBox::Information, tr("Help"), tr(kHelpText));
}

void ToolDialog::CloseTool() {
    closed_ = true;
    done(0);
}

bool ToolDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mapView_) {
        return HandleMapEvent(event) || QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Wheel) {
        // The wheel over a closed list would change the map at the slightest touch.
        auto* list = qobject_cast<QComboBox*>(watched);
        if (list != nullptr && !list->view()->isVisible()) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const bool nudgeButton =
            std::any_of(kNudgeButtons.begin(), kNudgeButtons.end(),
                        [&](const auto& button) { return Control(button.first) == watched; });
        if (nudgeButton && HandleNudgeKey(static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ToolDialog::HandleNudgeKey(QKeyEvent* event) {
    const auto direction = ArrowDirection(event->key());
    if (!direction) {
        return false;
    }
    Do([&] { controller_.Nudge(*direction, HeldIn(event->modifiers())); });
    return true;
}

bool ToolDialog::HandleMapEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_L) {
                loupes_->trigger();
                return true;
            }
            if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_G) {
                graticule_->trigger();
                return true;
            }
            return HandleNudgeKey(key);
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return false;
            }
            dragging_ = true;
            mapView_->setFocus(Qt::MouseFocusReason);
            Do([&] { controller_.BeginDrag(PixelOf(mouse->position())); });
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const PixelPoint at = PixelOf(mouse->position());
            // A popup may have taken the button's release: then the drag ended where the
            // mouse last was with the button held, and the map no longer follows it.
            const bool released = dragging_ && !mouse->buttons().testFlag(Qt::LeftButton);
            if (released) {
                dragging_ = false;
            }
            Do([&] {
                if (released) {
                    controller_.EndDrag();
                } else if (dragging_) {
                    controller_.DragTo(at);
                }
                // A drag carries the mouse beyond the map, where it has no degrees to show.
                controller_.HoverAt(mapView_->rect().contains(at.x, at.y) ? std::optional(at)
                                                                          : std::nullopt);
            });
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !dragging_) {
                return false;
            }
            dragging_ = false;
            Do([&] {
                controller_.DragTo(PixelOf(mouse->position()));
                controller_.EndDrag();
            });
            return true;
        }
        case QEvent::Leave:
            Do([&] { controller_.HoverAt(std::nullopt); });
            return false;
        case QEvent::ContextMenu: {
            // The menu takes the mouse: a drag under way ends here, as one step, before any
            // of the menu's commands can run.
            if (dragging_) {
                dragging_ = false;
                Do([&] { controller_.EndDrag(); });
            }
            auto* request = static_cast<QContextMenuEvent*>(event);
            // From the keyboard (the menu key), a pin goes where the mouse points, if it
            // points at the map at all.
            const bool fromKeyboard = request->reason() == QContextMenuEvent::Keyboard;
            const QPoint pointed =
                fromKeyboard ? mapView_->mapFromGlobal(QCursor::pos()) : request->pos();
            const bool onMap = mapView_->rect().contains(pointed);
            const PixelPoint at = PixelOf(pointed);
            QMenu menu(this);
            menu.addActions({undo_, redo_, revert_});
            menu.addSeparator();
            menu.addActions({loupes_, graticule_});
            menu.addSeparator();
            for (std::size_t i = 0; i < ReferencePointCount; ++i) {
                const QString number = QString::number(i + 1);
                menu.addAction(tr("Pin point %1 here").arg(number), this,
                               [this, i, at] { Do([&] { controller_.PinPoint(i, at); }); })
                    ->setEnabled(shown_.canPin[i] && onMap);
            }
            for (std::size_t i = 0; i < ReferencePointCount; ++i) {
                const QString number = QString::number(i + 1);
                menu.addAction(tr("Move the zero point to pin %1").arg(number), this,
                               [this, i] { Do([&] { controller_.MoveZeroToPin(i); }); })
                    ->setEnabled(shown_.canMoveToPin[i]);
            }
            menu.addAction(tr("Fit the calibration to both pins"), this,
                           [this] { Do([&] { controller_.FitToPins(); }); })
                ->setEnabled(shown_.canFit);
            menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default:
            return false;
    }
}

void ToolDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // Neither closes the tool.
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void ToolDialog::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        event->ignore();
    }
}

}  // namespace maputil
