#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "controller/ReferencePoint.h"
#include "controller/Scene.h"
#include "resources/ToolDialogTemplate.h"
#include "view/MapView.h"

class QAction;
class QComboBox;
class QLineEdit;

namespace maputil {

struct City;
class MapWidget;
class QtMapImages;
class ToolController;
class ToolPrompts;

// The font the window is laid out for. It stands in for the 8-point sans serif the window
// was designed with and is as wide; every text of the window fits its control in it.
inline constexpr const char* DialogFontFamily = "Liberation Sans";
inline constexpr int DialogFontPixels = 10;

// The tool's window: the controls of the tool dialog template. What the user does becomes a
// controller command with values; after each command the window shows the controller's
// scene. It is modal, of fixed size, and only the Exit button closes it.
class ToolDialog : public QDialog {
    Q_OBJECT

  public:
    ToolDialog(ToolController& controller, QtMapImages& images, ToolPrompts& prompts,
               QWidget* parent = nullptr);
    ~ToolDialog() override;

    // Starts the controller in the program's folder and fills the window. False when the tool
    // closed while opening (no usable map); the window has then never been shown.
    bool OpenTool(const std::filesystem::path& programPath);
    // OpenTool, then the modal loop until the tool closes. Returns 0.
    int Run(const std::filesystem::path& programPath);

    // Shows the controller's scene.
    void Render();
    // Ends the window with result 0.
    void CloseTool();

    // The control of a template number, or null.
    QWidget* Control(int id) const;
    MapWidget* MapView() const { return mapView_; }
    bool ToolClosed() const { return closed_; }
    // The caption without the unsaved mark.
    QString BaseCaption() const;

  public slots:
    // Escape and the close box leave the window open: Exit is the only way out.
    void reject() override {}

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct PointFields {
        QLineEdit* longitude = nullptr;
        QLineEdit* latitude = nullptr;
        QLineEdit* readoutX = nullptr;
        QLineEdit* readoutY = nullptr;
    };

    void BuildControls();
    void DescribeControls();
    void BuildActions();
    void ConnectCommands();
    // Runs a controller command, then shows the scene it leaves.
    template <typename Command>
    void Do(Command&& command);
    void ShowHelp();
    void ChooseCity(std::size_t index, const City& city);
    void OfferCities(std::size_t index, const QString& typed);
    void ShowFieldMenu(std::size_t index, QLineEdit* field, const QPoint& at);
    bool HandleMapEvent(QEvent* event);
    bool HandleNudgeKey(QKeyEvent* event);
    void RenderPoint(const PointScene& point, const PointScene& before, const PointFields& fields);
    void RenderMapList(const Scene& scene);
    void RenderFrame(const Scene& scene);
    void SetEnabledKeepingFocus(QWidget* widget, bool enabled);
    QComboBox* List(int id) const;

    ToolController& controller_;
    QtMapImages& images_;
    ToolPrompts& prompts_;
    std::map<int, QWidget*> controls_;
    std::vector<std::pair<const ControlTemplate*, QWidget*>> built_;  // in template order
    std::array<PointFields, ReferencePointCount> points_;
    MapWidget* mapView_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* revert_ = nullptr;
    QAction* loupes_ = nullptr;
    QAction* graticule_ = nullptr;

    Scene shown_;  // what the controls show now
    bool rendered_ = false;
    // The lists' entries of what they show: a search of a list on every render only when its
    // entries or the selection changed. The index is set again on every render all the same,
    // so that a pick the controller refused is put back.
    int mapIndex_ = -1;
    int colourIndex_ = -1;
    qint64 framedImage_ = 0;  // the image of the frame shown, by Qt's cache key
    QRgb framedBackground_ = 0;
    qreal framedScale_ = 1.0;
    MapComposer composer_;  // knows what the map view's frame holds
    bool dragging_ = false;
    bool closed_ = false;
};

}  // namespace maputil
