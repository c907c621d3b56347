#include "shell/MapWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include "controller/MapImages.h"

namespace maputil {

MapWidget::MapWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(MapImageSize.width, MapImageSize.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage MapWidget::ExchangeFrame(QImage frame) {
    std::swap(frame_, frame);
    update();
    return frame;
}

void MapWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    painter.drawImage(event->rect(), frame_, event->rect());
}

}  // namespace maputil
