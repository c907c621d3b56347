#include "shell/ToolDialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "controller/ToolController.h"
#include "mapdata/MapImageSize.h"
#include "resources/ToolDialogTemplate.h"
#include "shell/DialogUnits.h"
#include "shell/MapWidget.h"
#include "shell/ToolPrompts.h"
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

PixelPoint PixelOf(const QPointF& position) {
    return {static_cast<std::int32_t>(std::floor(position.x())),
            static_cast<std::int32_t>(std::floor(position.y()))};
}

const char* const kHelpText =
    "This tool calibrates the background maps that lie beside it: for each map, an image "
    "(Name.jpg, 635 x 292 pixels) and a calibration file (Name.cfg). Choose the map in the "
    "list at the bottom.\n\n"
    "Type a longitude and latitude you know in decimal degrees (51.50, not 51'30) into Lon1 and "
    "Lat1, and another into Lon2 and Lat2: a cross follows as you type, and PX / PY give its "
    "pixel. A field framed in red holds a value out of range. The check box shows the routes "
    "between world cities; the colour list sets the colour of every mark.\n\n"
    "Move the zero point, and every mark with it, until the crosses sit on their places: drag "
    "the map with the mouse, or press left, right, up and down (or the arrow keys while the map "
    "or a nudge button has the focus): 1 pixel a press, 10 with Shift, 100 with Ctrl. The label "
    "in the map's corner shows the degrees under the mouse, or the zero point and the "
    "ratios.\n\n"
    "Ctrl+Z undoes a change, Ctrl+Shift+Z or Ctrl+Y redoes it; the map's context menu also "
    "offers \"Revert to file\". A caption ending in * means the calibration differs from the "
    "file. \"Write change to current CFG\" saves it in the map's calibration file.\n\n"
    "\"Refresh display\" reads the folder again. Choosing another map, Refresh and Exit ask "
    "before an unsaved change is lost. Exit closes the tool.";

}  // namespace

ToolDialog::ToolDialog(ToolController& controller, const QtMapImages& images, ToolPrompts& prompts,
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
            case ControlKind::ReadOnlyEdit: {
                auto* edit = new QLineEdit(this);
                edit->setReadOnly(control.kind == ControlKind::ReadOnlyEdit);
                widget = edit;
                break;
            }
            case ControlKind::GroupBox:
                widget = new QGroupBox(text, this);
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

    mapView_->installEventFilter(this);
    for (const int id : {ControlId::MapList, ControlId::ColourList}) {
        List(id)->installEventFilter(this);
    }
    for (const auto& [id, direction] : kNudgeButtons) {
        Control(id)->installEventFilter(this);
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
        for (QLineEdit* field : {points_[i].longitude, points_[i].latitude}) {
            // Enter and the focus leaving the field alike.
            connect(field, &QLineEdit::editingFinished, this,
                    [this, i] { Do([&] { controller_.ConfirmPointText(i); }); });
        }
    }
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
        colours->setCurrentIndex(
            colours->findData(Bytes(scene.colourName), kBytesRole, Qt::MatchExactly));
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
    RenderFrame(scene);
    mapView_->SetLabel(Text(scene.label.text), scene.label.corner);
    shown_ = scene;
    rendered_ = true;
}

void ToolDialog::RenderMapList(const Scene& scene) {
    QComboBox* list = List(ControlId::MapList);
    const QSignalBlocker blocker(list);
    if (!rendered_ || scene.maps != shown_.maps) {
        list->clear();
        for (const MapListEntry& entry : scene.maps) {
            const QString text = Text(entry.shown);
            int at = 0;
            while (at < list->count() &&
                   QString::compare(list->itemText(at), text, Qt::CaseInsensitive) <= 0) {
                ++at;
            }
            list->insertItem(at, text, Bytes(entry.name));
        }
    }
    const int selected = scene.selectedMap
                             ? list->findData(Bytes(*scene.selectedMap), kBytesRole,
                                              Qt::MatchExactly | Qt::MatchCaseSensitive)
                             : -1;
    list->setCurrentIndex(selected);
}

void ToolDialog::RenderPoint(const PointScene& point, const PointScene& before,
                             const PointFields& fields) {
    if (!rendered_ || point.longitudeText != before.longitudeText) {
        fields.longitude->setText(Text(point.longitudeText));
    }
    if (!rendered_ || point.latitudeText != before.latitudeText) {
        fields.latitude->setText(Text(point.latitudeText));
    }
    fields.readoutX->setText(Text(point.readoutX));
    fields.readoutY->setText(Text(point.readoutY));
    const auto mark = [&](QLineEdit* field, bool marked) {
        static const QString kMarked = QStringLiteral("QLineEdit { border: 1px solid #d00000; }");
        const QString style = marked ? kMarked : QString();
        if (field->styleSheet() != style) {
            field->setStyleSheet(style);
        }
        field->setToolTip(marked ? Text(point.problem) : QString());
    };
    mark(fields.longitude, point.longitudeMarked);
    mark(fields.latitude, point.latitudeMarked);
}

void ToolDialog::RenderFrame(const Scene& scene) {
    const QImage& image = images_.Image();
    const QRgb background = palette().window().color().rgb();
    const qint64 imageKey = scene.imageShown ? image.cacheKey() : 0;
    const bool same = rendered_ && imageKey == framedImage_ && background == framedBackground_ &&
                      scene.marks == shown_.marks && scene.colour == shown_.colour;
    if (same) {
        return;
    }
    mapView_->ShowMap(scene.imageShown ? image : QImage(), background, scene.colour, scene.marks);
    framedImage_ = imageKey;
    framedBackground_ = background;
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
    prompts_.ShowMessage(QMessageBox::Information, tr("Help"), QString::fromUtf8(kHelpText));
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
        case QEvent::KeyPress:
            return HandleNudgeKey(static_cast<QKeyEvent*>(event));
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
            Do([&] {
                if (dragging_) {
                    controller_.DragTo(at);
                }
                controller_.HoverAt(at);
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
            QMenu menu(this);
            menu.addActions({undo_, redo_, revert_});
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
