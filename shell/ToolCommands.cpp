/*
 * Turns clicks, picks, typing, keys and menus into controller calls. The constructor connects the
 * controls and actions once; from then on a handler gathers its values and passes a closure to
 * run_, which runs it and shows the scene it leaves, so the handlers need not update the controls
 * themselves. The other text of a point and the current calibration are read from the renderer's
 * shown scene. Help and the folder and calibration dialogs open outside run_, and the two dialogs
 * send a command only once the user has chosen.
 */
#include "shell/ToolCommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "controller/ToolController.h"
#include "shell/CalibrationDialog.h"
#include "shell/CityCompletion.h"
#include "shell/CoastlineFitRunner.h"
#include "shell/MessageBoxPrompts.h"
#include "shell/NudgeKeys.h"
#include "shell/QtText.h"
#include "shell/SceneRenderer.h"
#include "shell/ToolActions.h"
#include "shell/ToolControls.h"
#include "view/TranslatedText.h"

namespace maputil {
namespace {

// ConnectButtons wires these four to Nudge, and eventFilter uses the same table to tell whether a
// key press came to one of them.
constexpr std::array<std::pair<int, NudgeDirection>, 4> kNudgeButtons = {{
    {ControlId::Left, NudgeDirection::Left},
    {ControlId::Right, NudgeDirection::Right},
    {ControlId::Up, NudgeDirection::Up},
    {ControlId::Down, NudgeDirection::Down},
}};

// Marked for translation where it is defined; shown through tr() in ShowHelp.
const char* const kHelpText = QT_TRANSLATE_NOOP(
    "maputil::ToolDialog",
    "This tool calibrates the background maps that lie beside it: for each map, an image "
    "(Name.jpg, 635 x 292 pixels) and a calibration file (Name.cfg). Choose the map in the "
    "list at the bottom; its context menu shows \"Maps not listed\u2026\", the calibration "
    "files of the folder that gave no map, and why.\n\n"
    "Type a place you know into Lon1 and Lat1, and another into Lon2 and Lat2: decimal degrees "
    "(51.50), 51\u00b0"
    "30'N, 51 30 N, 12,4964, or a pasted pair such as 41.9028, 12.4964 "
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
    "before an unsaved change is lost. Exit closes the tool.\n\n"
    "Keys. Anywhere: Ctrl+S writes the change, F1 shows this help, F5 refreshes, Ctrl+Q exits "
    "(as does the window's close box), Ctrl+Z undoes, Ctrl+Shift+Z or Ctrl+Y redoes, Ctrl+K "
    "opens \"Calibration\u2026\", Ctrl+O \"Open folder\u2026\", Tab and Shift+Tab go from "
    "control to control, and Shift+F10 or the Menu key opens the focused control's context "
    "menu. On the map: the arrow keys move the zero point (Shift 10, Ctrl 100), Alt+arrow keys "
    "move the last pin placed (Shift 10), L shows the loupes, G the graticule, C the "
    "coastlines, F fits the calibration to the coastlines, Z shows a loupe under the "
    "mouse.\n\n"
    "The map's context menu: Undo, Redo, \"Revert to file\", Loupes, Graticule, \"Show "
    "coastlines\", \"Pin point 1 here\" and 2 (from the keyboard: at cross 1, or the map's "
    "middle), \"Pin point 1 at its cross\" and 2, \"Move the zero point to pin 1\" and 2, "
    "\"Fit the calibration to both pins\" and \"Fit the calibration to the coastlines\". The "
    "map list's: \"Maps not listed\u2026\". A Lon or Lat field's: the cities.");

}  // namespace

// The controls and actions must exist already, as they are connected here. Members are initialised
// in the order the class declares them, so run_ has to be declared before cities_ and
// coastlineFit_. Both are handed the member, because the parameter has been moved from by then.
ToolCommands::ToolCommands(QWidget& window, ToolControls& controls, ToolActions& actions,
                           ToolController& controller, MessageBoxPrompts& prompts,
                           SceneRenderer& renderer, const QtMapImageSource& images, RunCommand run)
    : QObject(&window),
      window_(window),
      controls_(controls),
      actions_(actions),
      controller_(controller),
      prompts_(prompts),
      renderer_(renderer),
      run_(std::move(run)),
      cities_(new CityCompletion(this, controller, renderer, run_)),
      coastlineFit_(new CoastlineFitRunner(this, controller, images, run_)) {
    ConnectButtons();
    ConnectLists();
    ConnectFields();
    ConnectActions();
}

ToolCommands::~ToolCommands() {
    // Hiding moves the focus, and a field losing it would send a command to a window that is
    // half gone.
    for (const PointFields& point : controls_.Points()) {
        // Cuts all connections from the field to this object, editingFinished among them.
        point.longitude->disconnect(this);
        point.latitude->disconnect(this);
    }
}

void ToolCommands::ConnectButtons() {
    // The command is copied into the connection, as onClick has long returned when the click
    // comes. Giving this as the context ends the connection together with this object.
    const auto onClick = [this](int id, auto command) {
        connect(controls_.Button(id), &QPushButton::clicked, this,
                [this, command] { run_(command); });
    };
    onClick(ControlId::Exit, [this] { controller_.Exit(); });
    connect(controls_.Button(ControlId::Help), &QPushButton::clicked, this, [this] { ShowHelp(); });
    onClick(ControlId::Refresh, [this] { controller_.Refresh(); });
    for (const auto& [id, direction] : kNudgeButtons) {
        onClick(id, [this, direction = direction] {
            // The click tells nothing of the keys held, so the keyboard is asked at that moment.
            // By the help text, Shift makes the step 10 pixels and Ctrl 100.
            controller_.Nudge(direction, HeldIn(QGuiApplication::queryKeyboardModifiers()));
        });
        controls_.Control(id)->installEventFilter(this);
    }
    onClick(ControlId::Write, [this] { controller_.Write(); });
    // toggled fires for setChecked too, which is why SceneRenderer blocks the box's signals while
    // it shows a scene.
    connect(static_cast<QCheckBox*>(controls_.Control(ControlId::Routes)), &QCheckBox::toggled,
            this, [this](bool on) { run_([&] { controller_.SetRoutesShown(on); }); });
}

void ToolCommands::ConnectLists() {
    QComboBox* maps = controls_.List(ControlId::MapList);
    QComboBox* colours = controls_.List(ControlId::ColourList);
    // activated comes from a pick by the user, even of the entry already current, and not from
    // setCurrentIndex, so rendering a list chooses nothing.
    connect(maps, &QComboBox::activated, this, [this, maps](int index) {
        // The bytes are read, not the text, which may have been shortened to fit. They are copied
        // before the command, since the render after it can clear and refill the list.
        const std::string name = maps->itemData(index, BytesRole).toByteArray().toStdString();
        run_([&] { controller_.ChooseMap(name); });
    });
    connect(colours, &QComboBox::activated, this, [this, colours](int index) {
        const std::string name = colours->itemData(index, BytesRole).toByteArray().toStdString();
        run_([&] { controller_.ChooseColour(name); });
    });
    for (QComboBox* list : {maps, colours}) {
        list->installEventFilter(this);
    }
    maps->setContextMenuPolicy(Qt::CustomContextMenu);
    // exec returns when the menu closes, so the menu can live on the stack. The openFolder action
    // belongs to the window and outlives it.
    connect(maps, &QWidget::customContextMenuRequested, this, [this, maps](const QPoint& at) {
        QMenu menu(&window_);
        menu.addAction(tr("Maps not listed\u2026"), this, [this] {
            prompts_.ShowMessage(QMessageBox::Information, tr("Maps not listed"),
                                 Translated(controller_.MapsNotListedText()));
        });
        menu.addAction(actions_.openFolder);
        menu.exec(maps->mapToGlobal(at));
    });
}

void ToolCommands::ConnectFields() {
    for (std::size_t i = 0; i < ReferencePointCount; ++i) {
        const PointFields& point = controls_.Points()[i];
        connect(point.longitude, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // textEdited is not emitted by setText, so a rendered text does not come back as
            // typing. Noting the text first lets the render that follows leave the field alone.
            // The controller takes both texts of a point: with 41.9 in Lat1, typing 12.5 into Lon1
            // passes point 0, 12.5 and 41.9.
            renderer_.NoteTyped(i, true, Utf8(text));
            const PointScene& shown = renderer_.Shown().points[i];
            run_([&] { controller_.SetPointText(i, Utf8(text), shown.latitudeText); });
        });
        connect(point.latitude, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            renderer_.NoteTyped(i, false, Utf8(text));
            const PointScene& shown = renderer_.Shown().points[i];
            run_([&] { controller_.SetPointText(i, shown.longitudeText, Utf8(text)); });
        });
        const std::pair<QLineEdit*, CoordinateField> fields[] = {
            {point.longitude, CoordinateField::Longitude},
            {point.latitude, CoordinateField::Latitude}};
        for (const auto& [field, which] : fields) {
            // Enter and the focus leaving the field alike.
            connect(field, &QLineEdit::editingFinished, this, [this, i, which = which] {
                run_([&] { controller_.ConfirmPointText(i, which); });
            });
            field->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(
                field, &QWidget::customContextMenuRequested, this,
                [this, i, field = field](const QPoint& at) { cities_->ShowMenu(i, *field, at); });
        }
        // A second connection to the same signal. Qt calls them in the order they were made, so
        // the cities are offered after the typed text has gone through run_.
        connect(point.longitude, &QLineEdit::textEdited, this,
                [this, i, field = point.longitude](const QString& text) {
                    cities_->Offer(i, *field, text);
                });
    }
}

void ToolCommands::ConnectActions() {
    // triggered hands over the state the action has just switched to. The render then sets the
    // check mark from the scene, so a change the controller did not take is put back.
    connect(actions_.loupes, &QAction::triggered, this,
            [this](bool on) { run_([&] { controller_.SetLoupesShown(on); }); });
    connect(actions_.graticule, &QAction::triggered, this,
            [this](bool on) { run_([&] { controller_.SetGraticuleShown(on); }); });
    connect(actions_.coastlines, &QAction::triggered, this,
            [this](bool on) { run_([&] { controller_.SetCoastlinesShown(on); }); });
    connect(actions_.fitCoastlines, &QAction::triggered, this, [this] { coastlineFit_->Start(); });
    // Not wrapped in run_: ChooseFolder and EnterCalibration show a dialog first, and cancelling
    // it must run no command.
    connect(actions_.openFolder, &QAction::triggered, this, [this] { ChooseFolder(); });
    connect(actions_.calibration, &QAction::triggered, this, [this] { EnterCalibration(); });
    connect(actions_.undo, &QAction::triggered, this,
            [this] { run_([this] { controller_.Undo(); }); });
    connect(actions_.redo, &QAction::triggered, this,
            [this] { run_([this] { controller_.Redo(); }); });
    connect(actions_.revert, &QAction::triggered, this,
            [this] { run_([this] { controller_.Revert(); }); });
    // A key does what its button does, and asks what it asks; nothing while it is disabled.
    const std::pair<QAction*, int> keys[] = {{actions_.write, ControlId::Write},
                                             {actions_.help, ControlId::Help},
                                             {actions_.refresh, ControlId::Refresh},
                                             {actions_.exit, ControlId::Exit}};
    for (const auto& [action, id] : keys) {
        connect(action, &QAction::triggered, this,
                [button = controls_.Button(id)] { button->click(); });
    }
    connect(actions_.contextMenu, &QAction::triggered, this, [this] { OpenFocusedMenu(); });
}

void ToolCommands::OpenFocusedMenu() {
    QWidget* focused = QApplication::focusWidget();
    // The focus may be nowhere, or in another window such as a message box, whose menu is not
    // opened from here.
    if (focused == nullptr || focused->window() != &window_) {
        return;
    }
    // A text field answers with its cursor, so the menu opens where the user is typing. A point
    // outside the widget, such as a cursor out of view, is replaced by the widget's middle.
    QPoint at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (!focused->rect().contains(at)) {
        at = focused->rect().center();
    }
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
    // sendEvent delivers before it returns, so the event can live on the stack. A widget with the
    // custom menu policy answers with customContextMenuRequested, just as for a right click.
    QApplication::sendEvent(focused, &request);
}

void ToolCommands::ChooseFolder() {
    // Starts in the controller's current folder, its name converted by Qt's file name functions
    // both ways. Cancelling gives an empty string, and no folder is opened.
    const QString chosen = QFileDialog::getExistingDirectory(
        &window_, tr("Open folder"),
        QFile::decodeName(QByteArray::fromStdString(controller_.MapDirectory().string())));
    if (!chosen.isEmpty()) {
        OpenFolder(QFile::encodeName(chosen).toStdString());
    }
}

void ToolCommands::EnterCalibration() {
    // The dialog is given the calibration of the scene shown; without a result no command runs.
    if (const auto values = AskCalibration(window_, renderer_.Shown().calibration)) {
        run_([&] { controller_.SetCalibration(*values); });
    }
}

void ToolCommands::OpenFolder(const std::filesystem::path& folder) {
    run_([&] { controller_.OpenFolder(folder); });
}

void ToolCommands::ShowHelp() {
    // tr finds a translation by its source text, so it must be given the very string marked at
    // kHelpText.
    prompts_.ShowMessage(QMessageBox::Information, tr("Help"), tr(kHelpText));
}

// Installed here on the two lists and the four nudge buttons. Returning true ends the event before
// the widget sees it; false lets the widget handle it as usual.
bool ToolCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        // The wheel over a closed list would change the map at the slightest touch.
        auto* list = qobject_cast<QComboBox*>(watched);
        // While the popup is open the wheel is let through, so a long list can still be scrolled.
        if (list != nullptr && !list->view()->isVisible()) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const bool nudgeButton = std::any_of(
            kNudgeButtons.begin(), kNudgeButtons.end(),
            [&](const auto& button) { return controls_.Control(button.first) == watched; });
        // A key that NudgeByKey does not take goes on to the button, which handles it like any
        // other button.
        if (nudgeButton && NudgeByKey(static_cast<QKeyEvent*>(event), controller_, run_)) {
            return true;
        }
    }
    return false;
}

}  // namespace maputil
