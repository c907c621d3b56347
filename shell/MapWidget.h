#pragma once

#include <QImage>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <functional>
#include <utility>

#include "controller/MapLabel.h"

namespace maputil {

// Shows the map view's frame (where there is none, the window's background) and a small label
// in one of its corners. It only paints: the frame is drawn elsewhere, straight into the image
// it paints from, so a map costs one frame.
class MapWidget : public QWidget {
    Q_OBJECT

  public:
    explicit MapWidget(QWidget* parent = nullptr);

    // Lets the caller draw the next frame straight into the image shown (a null image shows
    // the background alone), then shows it: where `draw` says the frame changed, in the
    // widget's pixels, or all of it if the frame was replaced by one of another size.
    void UpdateFrame(const std::function<QRegion(QImage& frame)>& draw);
    const QImage& Frame() const { return frame_; }

    void SetLabel(const QString& text, MapCorner corner);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Lays the label's text out and places its box: once for each label, not on every paint,
    // and once only, where measuring the text and then drawing it would shape it twice.
    void LayOutLabel();
    static bool PlacedInOrder(const QString& text);
    qreal InkReach(const QString& text, std::pair<int, int> stretch) const;

    QImage frame_;
    QString label_;
    MapCorner corner_ = MapCorner::BottomLeft;
    QRect labelRect_;
    QTextLayout labelText_;
    QPointF labelTextAt_;
};

}  // namespace maputil
