#pragma once

#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <filesystem>
#include <functional>
#include <map>

#include "controller/ToolController.h"
#include "controller/ToolView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace maputil {

class MapWidget;
class QtMapImages;

// The font the window is laid out for. It stands in for the 8-point sans serif the window
// was designed with and is as wide; every text of the window fits its control in it.
inline constexpr const char* DialogFontFamily = "Liberation Sans";
inline constexpr int DialogFontPixels = 10;

// The tool's window: the controls of the tool dialog template, bound to the ToolView that the
// controller drives. It is modal, of fixed size, and only the Exit button closes it.
class ToolDialog : public QDialog, public ToolView {
    Q_OBJECT
  public:
    // The images must come from Qt's loader: the view draws their QImage.
    explicit ToolDialog(QtMapImages& images, QWidget* parent = nullptr);
    ~ToolDialog() override;

    // Starts the controller in the program's folder and fills the window. False when the tool
    // closed while opening (no usable map); the window has then never been shown.
    bool OpenTool(const std::filesystem::path& programPath);
    // OpenTool, then the modal loop until the tool closes. Returns 0.
    int Run(const std::filesystem::path& programPath);

    ToolController& Controller() { return controller_; }
    // The control of a template number, or null.
    QWidget* Control(int id) const;
    MapWidget* MapView() const { return mapView_; }
    bool ToolClosed() const { return closed_; }

    // Where warnings and the help text go: by default a modal message box owned by the window.
    // Tests put their own answer here.
    using MessageSink =
        std::function<void(QMessageBox::Icon icon, const QString& caption, const QString& text)>;
    void SetMessageSink(MessageSink sink) { messageSink_ = std::move(sink); }

    // ToolView
    std::string ReadText(ToolField field, std::size_t limit) override;
    void SetText(ToolField field, std::string_view text) override;
    std::string ReadListText(ToolList list, std::size_t limit) override;
    bool RoutesChecked() override;
    void SetRoutesChecked(bool checked) override;
    void ResetList(ToolList list) override;
    void AddListEntry(ToolList list, std::string_view text) override;
    bool SelectInList(ToolList list, std::string_view text) override;
    void SetWriteEnabled(bool enabled) override;
    void RepaintMapView() override;
    void ShowWarning(std::string_view caption, std::string_view text) override;
    void CloseTool() override;
    Modifiers HeldModifiers() override;

  public slots:
    // Escape and the close box leave the window open: Exit is the only way out.
    void reject() override {}

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void ConnectCommands();
    void ShowHelp();
    void ShowMessage(QMessageBox::Icon icon, const QString& caption, const QString& text);
    QLineEdit* Edit(ToolField field) const;
    QComboBox* List(ToolList list) const;

    ToolController controller_;
    std::map<int, QWidget*> controls_;
    MapWidget* mapView_ = nullptr;
    QImage nextFrame_;  // the frame shown before the current one, its pixels reused
    MessageSink messageSink_;
    bool closed_ = false;
};

}  // namespace maputil
