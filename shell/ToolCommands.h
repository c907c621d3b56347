#pragma once

#include <QCoreApplication>
#include <QObject>
#include <filesystem>

#include "shell/RunCommand.h"

class QWidget;

namespace maputil {

class CityCompletion;
class CoastlineFitRunner;
class QtMapImageSource;
class MessageBoxPrompts;
class SceneRenderer;
class ToolControls;
class ToolController;
struct ToolActions;

// What the user does with the window's controls, as controller commands with values: the
// buttons, the lists, the check box, the typed fields, the actions, and the arrow keys on a
// nudge button. Nothing is read back from a control but the input itself.
class ToolCommands : public QObject {
    Q_DECLARE_TR_FUNCTIONS(maputil::ToolDialog)

  public:
    ToolCommands(QWidget& window, ToolControls& controls, ToolActions& actions,
                 ToolController& controller, MessageBoxPrompts& prompts, SceneRenderer& renderer,
                 const QtMapImageSource& images, RunCommand run);
    ~ToolCommands() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The maps of the folder, as "Open folder…" opens them.
    void OpenFolder(const std::filesystem::path& folder);

  private:
    void ChooseFolder();
    void EnterCalibration();
    void ConnectButtons();
    void ConnectLists();
    void ConnectFields();
    void ConnectActions();
    void ShowHelp();
    // What the platform does for the Menu key: the focused control's context menu, at its
    // text cursor or its middle.
    void OpenFocusedMenu();

    QWidget& window_;
    ToolControls& controls_;
    ToolActions& actions_;
    ToolController& controller_;
    MessageBoxPrompts& prompts_;
    SceneRenderer& renderer_;
    RunCommand run_;
    CityCompletion* cities_;
    CoastlineFitRunner* coastlineFit_;
};

}  // namespace maputil
