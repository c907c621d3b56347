#include "shell/MapWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include "mapdata/MapImageSize.h"

namespace maputil {
namespace {

constexpr int kLabelMargin = 4;
constexpr int kLabelPadding = 3;

}  // namespace

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(MapImageSize.width, MapImageSize.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapWidget::UpdateFrame(const std::function<void(QImage& frame)>& draw) {
    draw(frame_);
    update();
}

void MapWidget::SetLabel(const QString& text, MapCorner corner) {
    if (text == label_ && corner == corner_) {
        return;
    }
    update(labelRect_);
    label_ = text;
    corner_ = corner;
    labelRect_ = LabelRect();
    update(labelRect_);
}

void MapWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        update(labelRect_);
        labelRect_ = LabelRect();
        update(labelRect_);
    }
    QWidget::changeEvent(event);
}

QRect MapWidget::LabelRect() const {
    if (label_.isEmpty()) {
        return {};
    }
    const QSize text = fontMetrics().size(Qt::TextSingleLine, label_);
    const QSize box = text + QSize(2 * kLabelPadding, 2 * kLabelPadding);
    const bool left = corner_ == MapCorner::TopLeft || corner_ == MapCorner::BottomLeft;
    const bool top = corner_ == MapCorner::TopLeft || corner_ == MapCorner::TopRight;
    const int x = left ? kLabelMargin : width() - kLabelMargin - box.width();
    const int y = top ? kLabelMargin : height() - kLabelMargin - box.height();
    return {QPoint(x, y), box};
}

void MapWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
    } else {
        if (frame_.devicePixelRatio() == 1.0) {
            painter.drawImage(event->rect(), frame_, event->rect());
        } else {
            painter.drawImage(QPointF(0, 0), frame_);  // at the screen's resolution, 1:1
        }
    }
    if (labelRect_.isValid() && labelRect_.intersects(event->rect())) {
        painter.fillRect(labelRect_, QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        painter.drawText(labelRect_, Qt::AlignCenter, label_);
    }
}

}  // namespace maputil
