#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;

namespace maputil {

class MapInput;
class MapWidget;
class MessageBoxPrompts;
class QtMapImageSource;
class SceneRenderer;
class ToolCommands;
class ToolControls;
class ToolController;
struct ToolActions;

// The font the window is laid out for. It stands in for the 8-point sans serif the window
// was designed with and is as wide; every text of the window fits its control in it.
inline constexpr const char* DialogFontFamily = "Liberation Sans";
inline constexpr int DialogFontPixels = 10;

// The tool's window: the controls of the tool dialog template. What the user does becomes a
// controller command with values; after each command the window shows the controller's
// scene. It is modal, of fixed size, and only Exit (the button, Ctrl+Q or the close box)
// closes it.
class ToolDialog : public QDialog {
    Q_OBJECT

  public:
    ToolDialog(ToolController& controller, const QtMapImageSource& images,
               MessageBoxPrompts& prompts, QWidget* parent = nullptr);
    ~ToolDialog() override;

    // Starts the controller on the map folder and fills the window. False when the tool
    // closed while opening (no usable map); the window has then never been shown.
    // With a fallback, a folder that gives no map warns and the fallback is opened instead.
    bool OpenTool(const std::filesystem::path& mapFolder,
                  const std::optional<std::filesystem::path>& fallback = std::nullopt);
    // OpenTool, then the modal loop until the tool closes. Returns 0.
    int Run(const std::filesystem::path& mapFolder);

    // Shows the controller's scene.
    void Render();
    // Ends the window with result 0.
    void CloseTool();

    // The control of a template number, or null.
    QWidget* Control(int id) const;
    MapWidget* MapView() const;
    bool ToolClosed() const { return closed_; }
    // The caption without the unsaved mark.
    QString BaseCaption() const;

  public slots:
    // Escape leaves the window open: Exit is the only way out.
    void reject() override {}

  protected:
    // A folder dropped on the window, or any file inside one, opens that folder.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Do(const std::function<void()>& command);

    ToolController& controller_;
    std::unique_ptr<ToolControls> controls_;
    std::unique_ptr<ToolActions> actions_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<MapInput> mapInput_;
    ToolCommands* commands_ = nullptr;  // a child of the window
    bool closed_ = false;
};

}  // namespace maputil
