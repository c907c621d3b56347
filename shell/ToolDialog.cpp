#include "shell/ToolDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "resources/ToolDialogTemplate.h"
#include "shell/DialogUnits.h"
#include "shell/MapWidget.h"
#include "view/MapImageLoader.h"
#include "view/MapView.h"

namespace maputil {
namespace {

// Map names are file names: bytes that need not be valid UTF-8. Each list entry keeps its
// bytes beside the text it shows, so what is chosen is exactly what the folder holds.
constexpr int kBytesRole = Qt::UserRole;

QString Text(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text) {
    return text.toStdString();
}

const char* const kHelpText =
    "This tool calibrates the background maps that lie beside it: for each map, an image "
    "(Name.jpg, 635 x 292 pixels) and a calibration file (Name.cfg).\n\n"
    "Type a longitude and latitude you know in decimal degrees (51.50, not 51'30) into Lon1 and "
    "Lat1, and another into Lon2 and Lat2, then press Enter: a cross shows where the "
    "calibration puts each point, and PX / PY give its pixel. The routes between world cities "
    "help too.\n\n"
    "Move the zero point with left, right, up and down: 1 pixel a press, 10 with Shift, 100 "
    "with Ctrl, until the crosses sit on their places. \"Write change to current CFG\" then "
    "saves the zero point in the map's calibration file.\n\n"
    "\"Refresh display\" reads the folder again and forgets changes that were not written.";

// The product and its version.
QString ToolDialogCaption() {
    return Text(ToolDialogTemplate().caption) + QStringLiteral(" " MAP_UTILITY_VERSION);
}

}  // namespace

ToolDialog::ToolDialog(QtMapImages& images, QWidget* parent)
    : QDialog(parent), controller_(*this, images) {
    const DialogTemplate& dialog = ToolDialogTemplate();
    setWindowTitle(ToolDialogCaption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont font(DialogFontFamily);
    font.setPixelSize(DialogFontPixels);
    setFont(font);
    setFixedSize(DialogUnitsToPixels(dialog.rect).size());
    BuildControls();
    ConnectCommands();
}

ToolDialog::~ToolDialog() = default;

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
    controls_.at(ControlId::Write)->setEnabled(false);
}

void ToolDialog::ConnectCommands() {
    auto onClick = [this](int id, auto command) {
        connect(static_cast<QPushButton*>(Control(id)), &QPushButton::clicked, this, command);
    };
    onClick(ControlId::Exit, [this] { controller_.Exit(); });
    onClick(ControlId::Help, [this] { ShowHelp(); });
    onClick(ControlId::Refresh, [this] { controller_.RefreshButton(); });
    onClick(ControlId::Left, [this] { controller_.NudgeZeroPoint(NudgeDirection::Left); });
    onClick(ControlId::Right, [this] { controller_.NudgeZeroPoint(NudgeDirection::Right); });
    onClick(ControlId::Up, [this] { controller_.NudgeZeroPoint(NudgeDirection::Up); });
    onClick(ControlId::Down, [this] { controller_.NudgeZeroPoint(NudgeDirection::Down); });
    onClick(ControlId::Write, [this] { controller_.WriteCalibration(); });
    connect(List(ToolList::Maps), &QComboBox::activated, this, [this] { controller_.MapChosen(); });
    connect(List(ToolList::Colours), &QComboBox::activated, this,
            [this] { controller_.ColourChosen(); });
    for (ToolField field : {ToolField::Lon1, ToolField::Lat1, ToolField::Lon2, ToolField::Lat2}) {
        connect(Edit(field), &QLineEdit::returnPressed, this, [this] { RepaintMapView(); });
    }
}

bool ToolDialog::OpenTool(const std::filesystem::path& programPath) {
    controller_.Start(programPath);
    controller_.Open();
    if (closed_) {
        return false;
    }
    // The window's first paint, now that the routes box is ticked.
    RepaintMapView();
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

QLineEdit* ToolDialog::Edit(ToolField field) const {
    static const std::map<ToolField, int> kIds = {
        {ToolField::Lon1, ControlId::Lon1}, {ToolField::Lat1, ControlId::Lat1},
        {ToolField::Lon2, ControlId::Lon2}, {ToolField::Lat2, ControlId::Lat2},
        {ToolField::PX1, ControlId::PX1},   {ToolField::PY1, ControlId::PY1},
        {ToolField::PX2, ControlId::PX2},   {ToolField::PY2, ControlId::PY2},
    };
    return static_cast<QLineEdit*>(Control(kIds.at(field)));
}

QComboBox* ToolDialog::List(ToolList list) const {
    return static_cast<QComboBox*>(
        Control(list == ToolList::Maps ? ControlId::MapList : ControlId::ColourList));
}

std::string ToolDialog::ReadText(ToolField field, std::size_t limit) {
    return Bytes(Edit(field)->text().left(static_cast<qsizetype>(limit)));
}

void ToolDialog::SetText(ToolField field, std::string_view text) {
    Edit(field)->setText(Text(text));
}

std::string ToolDialog::ReadListText(ToolList list, std::size_t limit) {
    const QComboBox* box = List(list);
    if (box->currentIndex() < 0) {
        return {};
    }
    return box->currentData(kBytesRole)
        .toByteArray()
        .left(static_cast<qsizetype>(limit))
        .toStdString();
}

bool ToolDialog::RoutesChecked() {
    return static_cast<QCheckBox*>(Control(ControlId::Routes))->isChecked();
}

void ToolDialog::SetRoutesChecked(bool checked) {
    static_cast<QCheckBox*>(Control(ControlId::Routes))->setChecked(checked);
}

void ToolDialog::ResetList(ToolList list) {
    List(list)->clear();
}

void ToolDialog::AddListEntry(ToolList list, std::string_view bytes) {
    QComboBox* box = List(list);
    const QString text = Text(bytes);
    int at = 0;
    while (at < box->count() &&
           QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0) {
        ++at;
    }
    // Adding selects nothing: a combo box that was empty would select its first entry.
    const bool hadSelection = box->currentIndex() >= 0;
    box->insertItem(at, text, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!hadSelection) {
        box->setCurrentIndex(-1);
    }
}

bool ToolDialog::SelectInList(ToolList list, std::string_view bytes) {
    QComboBox* box = List(list);
    const int at = box->findData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 kBytesRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0) {
        return false;
    }
    box->setCurrentIndex(at);
    return true;
}

void ToolDialog::SetWriteEnabled(bool enabled) {
    Control(ControlId::Write)->setEnabled(enabled);
}

void ToolDialog::RepaintMapView() {
    const auto* bitmap = static_cast<const QtMapBitmap*>(controller_.CurrentBitmap());
    std::vector<OverlayWarning> warnings;
    DrawTransparentMap(
        nextFrame_, bitmap ? &bitmap->Image() : nullptr, palette().window().color().rgb(),
        controller_.OverlayColour(),
        [&](OverlaySurface& surface) { warnings = controller_.DrawOverlay(surface); });
    nextFrame_ = mapView_->ExchangeFrame(std::move(nextFrame_));
    mapView_->repaint();
    // Only now that painting is over: a box opened from inside a paint would uncover the
    // view, ask for another paint and open again, without end.
    for (const OverlayWarning& warning : warnings) {
        ShowWarning(warning.caption, warning.text);
    }
}

void ToolDialog::ShowWarning(std::string_view caption, std::string_view text) {
    ShowMessage(QMessageBox::Warning, Text(caption), Text(text));
}

void ToolDialog::ShowHelp() {
    ShowMessage(QMessageBox::Information, tr("Help"), QString::fromUtf8(kHelpText));
}

void ToolDialog::ShowMessage(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    if (messageSink_) {
        messageSink_(icon, caption, text);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, this);
    box.exec();
}

void ToolDialog::CloseTool() {
    closed_ = true;
    done(0);
}

Modifiers ToolDialog::HeldModifiers() {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
}

void ToolDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            // Neither closes the tool; Enter in a Lon/Lat field repaints (returnPressed).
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
