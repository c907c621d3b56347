#pragma once

#include <QImage>
#include <QWidget>

namespace maputil {

// Shows the last composed frame of the map view; where there is none, the window's
// background. It only paints: the frame is made elsewhere.
class MapWidget : public QWidget {
    Q_OBJECT
  public:
    explicit MapWidget(QWidget* parent = nullptr);

    // Shows the new frame and hands back the one shown so far, whose pixels the caller may
    // reuse for the next frame.
    QImage ExchangeFrame(QImage frame);
    const QImage& Frame() const { return frame_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage frame_;
};

}  // namespace maputil
