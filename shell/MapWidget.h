#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "controller/MapLabel.h"
#include "view/MapView.h"

namespace maputil {

// Shows the map view's frame (where there is none, the window's background) and a small label
// in one of its corners. The frame is composed straight into the image it paints from, so a
// map costs one frame and a nudge redraws only the marks; what it shows is decided elsewhere.
class MapWidget : public QWidget {
    Q_OBJECT

  public:
    explicit MapWidget(QWidget* parent = nullptr);

    // Shows the map with its key pixels in the background colour and the marks on top, as
    // DrawTransparentMap makes it; a null map shows the background alone.
    void ShowMap(const QImage& map, QRgb background, Rgb overlayColour, const OverlayMarks& marks);
    const QImage& Frame() const { return frame_; }

    void SetLabel(const QString& text, MapCorner corner);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Measures the label's text: worked out once for each label, not on every paint.
    QRect LabelRect() const;

    QImage frame_;
    MapComposer composer_;
    QString label_;
    MapCorner corner_ = MapCorner::BottomLeft;
    QRect labelRect_;
};

}  // namespace maputil
