/*
 * Runs the tool's window around the controller. A command passed to Do runs first, and then the
 * window is drawn from the controller's current scene. Closing hangs on closed_: CloseTool sets
 * it, after which Do no longer renders and closeEvent lets the window go. OpenTool has to fill the
 * window before the modal loop starts, and a dropped folder is passed on to the commands object.
 */
#include "shell/ToolDialog.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "controller/ToolController.h"
#include "resources/ToolDialogTemplate.h"
#include "shell/AccessibleControls.h"
#include "shell/DialogUnits.h"
#include "shell/MapInput.h"
#include "shell/MapWidget.h"
#include "shell/QtText.h"
#include "shell/SceneRenderer.h"
#include "shell/ToolActions.h"
#include "shell/ToolCommands.h"
#include "shell/ToolControls.h"
#include "view/TranslatedText.h"

namespace maputil {

ToolDialog::ToolDialog(ToolController& controller, const QtMapImageSource& images,
                       MessageBoxPrompts& prompts, QWidget* parent)
    : QDialog(parent), controller_(controller) {
    const DialogTemplate& dialog = ToolDialogTemplate();
    setWindowTitle(BaseCaption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont font(DialogFontFamily);
    font.setPixelSize(DialogFontPixels);
    setFont(font);
    setFixedSize(DialogUnitsToPixels(dialog.rect).size());
    setAcceptDrops(true);
    InstallAccessibleControls();
    controls_ = std::make_unique<ToolControls>(*this);
    // Each part takes references to those made before it, so this order is fixed: controls,
    // actions, renderer, then the two that turn input into commands.
    actions_ = std::make_unique<ToolActions>(*this);
    renderer_ = std::make_unique<SceneRenderer>(*this, *controls_, *actions_, images);
    const RunCommand run = [this](const std::function<void()>& command) { Do(command); };
    mapInput_ =
        std::make_unique<MapInput>(*controls_->Map(), controller, *actions_, *renderer_, run);
    commands_ = new ToolCommands(*this, *controls_, *actions_, controller, prompts, *renderer_,
                                 images, run);
}

ToolDialog::~ToolDialog() {
    // The commands and the map input refer to the controls, actions and renderer, so they go
    // first. Left to the window as its child, commands_ would be deleted only after those members
    // were gone. Hiding comes last, when the events it causes no longer reach either.
    delete commands_;
    mapInput_.reset();
    hide();
}

QString ToolDialog::BaseCaption() const {
    return Translated(ToolDialogTemplate().caption) + QStringLiteral(" " MAP_UTILITY_VERSION);
}

void ToolDialog::Do(const std::function<void()>& command) {
    command();
    // Tested after the command, since the command itself may have closed the tool.
    if (!closed_) {
        Render();
    }
}

bool ToolDialog::OpenTool(const std::filesystem::path& mapFolder,
                          const std::optional<std::filesystem::path>& fallback) {
    controller_.Start(mapFolder);
    controller_.Open(fallback);
    // Starting or opening may already have ended the tool; there is then no scene to show.
    if (closed_) {
        return false;
    }
    Render();
    controls_->Points()[0].longitude->setFocus();
    return !closed_;
}

int ToolDialog::Run(const std::filesystem::path& mapFolder) {
    // A done() called before exec() does not stop exec() from showing the window, so a tool that
    // closed while opening must skip the loop.
    if (OpenTool(mapFolder)) {
        exec();
    }
    return 0;
}

QWidget* ToolDialog::Control(int id) const {
    return controls_->Control(id);
}

MapWidget* ToolDialog::MapView() const {
    return controls_->Map();
}

void ToolDialog::Render() {
    renderer_->Render(controller_.CurrentScene());
}

void ToolDialog::CloseTool() {
    // Set before done(), so that a close event it causes is accepted without asking again, and a
    // Do still running skips its render.
    closed_ = true;
    done(0);
}

namespace {

// The folder a drop names: a folder itself, or the one a file lies in; none for anything that
// is not a local file.
std::optional<std::filesystem::path> DroppedFolder(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty() ||
        !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    // encodeName gives the name in the file system's own bytes. Only the first of several dropped
    // items counts.
    const std::filesystem::path dropped =
        QFile::encodeName(data->urls().front().toLocalFile()).toStdString();
    std::error_code error;
    // With an error code is_directory does not throw; a failure counts as not a folder and gives
    // the parent, as /maps/World.cfg gives /maps.
    return std::filesystem::is_directory(dropped, error) ? dropped : dropped.parent_path();
}

}  // namespace

void ToolDialog::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the enter event was accepted, so the same test is made in both
    // handlers.
    if (DroppedFolder(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void ToolDialog::dropEvent(QDropEvent* event) {
    if (const auto folder = DroppedFolder(event->mimeData())) {
        event->acceptProposedAction();
        commands_->OpenFolder(*folder);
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
    // The close box is Exit: it asks about an unsaved change, and Cancel keeps the window.
    if (!closed_) {
        Do([this] { controller_.Exit(); });
    }
    // After Cancel closed_ is still false, and the ignored event leaves the window open.
    event->setAccepted(closed_);
}

}  // namespace maputil
