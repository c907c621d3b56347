#pragma once

#include <QGroupBox>

namespace maputil {

// A group box that lays out its title only when the title is to be painted. The readouts and
// fields inside the window's frames change on every nudge, and each change repaints the frame
// beneath them; shaping its long title again each time was most of a nudge's cost.
class TitledFrame : public QGroupBox {
    Q_OBJECT

  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect title_;  // where the style puts the title; null until measured
};

}  // namespace maputil
