#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "controller/MapLabel.h"

namespace maputil {

// Shows the last composed frame of the map view (where there is none, the window's
// background) and a small label in one of its corners. It only paints: the frame and the
// label are made elsewhere.
class MapWidget : public QWidget {
    Q_OBJECT

  public:
    explicit MapWidget(QWidget* parent = nullptr);

    // Shows the new frame and hands back the one shown so far, whose pixels the caller may
    // reuse for the next frame.
    QImage ExchangeFrame(QImage frame);
    const QImage& Frame() const { return frame_; }

    void SetLabel(const QString& text, MapCorner corner);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect LabelRect() const;

    QImage frame_;
    QString label_;
    MapCorner corner_ = MapCorner::BottomLeft;
};

}  // namespace maputil
