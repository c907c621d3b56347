#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "controller/CalibrationEntry.h"
#include "mapdata/MapCalibration.h"

class QLineEdit;
class QPushButton;

namespace maputil {

// The four values by hand: the zero point and the ratios as the file holds them, each in a
// field named by its key. A field whose text is refused is framed in red with the rule as
// its tooltip, and OK waits until every field reads. It only takes and gives values.
class CalibrationDialog : public QDialog {
    Q_OBJECT

  public:
    explicit CalibrationDialog(const MapCalibration& shown, QWidget* parent = nullptr);

    // The values of the fields, while every one of them reads.
    std::optional<MapCalibration> Values() const { return entry_.calibration; }
    QLineEdit* Field(std::size_t index) const { return fields_.at(index); }
    QPushButton* OkButton() const { return ok_; }

  private:
    void Check();

    std::array<QLineEdit*, CalibrationFieldCount> fields_{};
    QPushButton* ok_ = nullptr;
    CalibrationEntry entry_;
};

// Runs the dialog: the values OK gave, or nothing.
std::optional<MapCalibration> AskCalibration(QWidget& parent, const MapCalibration& shown);

}  // namespace maputil
