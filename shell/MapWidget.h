#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include "controller/MapLabel.h"

namespace maputil {

// Shows the map view's frame (where there is none, the window's background) and a small label
// in one of its corners. It only paints what it is given.
class MapWidget : public QWidget {
    Q_OBJECT

  public:
    explicit MapWidget(QWidget* parent = nullptr);

    // A null frame shows the background alone.
    void SetFrame(const QImage& frame);

    void SetLabel(const QString& text, MapCorner corner);
    const QString& Label() const { return label_; }
    // Where the label's box is, in map pixels; empty without a label.
    const QRect& LabelRect() const { return labelRect_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void PlaceLabel();

    QImage frame_;
    QString label_;  // one line
    MapCorner corner_ = MapCorner::BottomLeft;
    QRect labelRect_;
};

}  // namespace maputil
