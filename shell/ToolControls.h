#pragma once

#include <QCoreApplication>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "controller/ReferencePoint.h"
#include "resources/ToolDialogTemplate.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace maputil {

class MapWidget;

// The fields of one reference point.
struct PointFields {
    QLineEdit* longitude = nullptr;
    QLineEdit* latitude = nullptr;
    QLineEdit* readoutX = nullptr;
    QLineEdit* readoutY = nullptr;
};

// Map names are file names: bytes that need not be valid UTF-8. Each list entry keeps its
// bytes beside the text it shows, so what is chosen is exactly what the folder holds.
inline constexpr int BytesRole = 0x0100;  // Qt::UserRole

// The controls of the tool dialog template, made on the window in the template's order,
// which is thus the order the Tab key walks, placed and named as the template says.
class ToolControls {
    Q_DECLARE_TR_FUNCTIONS(maputil::ToolDialog)

  public:
    explicit ToolControls(QWidget& window);

    // The control of a template number, or null.
    QWidget* Control(int id) const;
    QComboBox* List(int id) const;
    QPushButton* Button(int id) const;
    MapWidget* Map() const { return map_; }
    const std::array<PointFields, ReferencePointCount>& Points() const { return points_; }
    // Every control with its template entry, in template order.
    const std::vector<std::pair<const ControlTemplate*, QWidget*>>& Built() const { return built_; }

  private:
    void Build(QWidget& window);
    void Describe();

    std::map<int, QWidget*> controls_;
    std::vector<std::pair<const ControlTemplate*, QWidget*>> built_;
    std::array<PointFields, ReferencePointCount> points_;
    MapWidget* map_ = nullptr;
};

}  // namespace maputil
