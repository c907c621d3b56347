/*
 * Paints a fixed-size map image with a one-line label box over one corner. SetFrame and SetLabel
 * store what to show and request a repaint; paintEvent draws it later. PlaceLabel works out
 * labelRect_ from the text, corner and font, and both the repaint requests and the painting rely
 * on that rectangle.
 */
#include "shell/MapWidget.h"

#include <QEvent>
#include <QFontMetrics>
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
    // Qt no longer fills the background first, so paintEvent has to cover the exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapWidget::SetFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void MapWidget::SetLabel(const QString& text, MapCorner corner) {
    QString line = text;
    // Done before the comparison below, so "a\nb" matches a stored "a b".
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (line == label_ && corner == corner_) {
        return;
    }
    // The old box must be marked before PlaceLabel overwrites it, or the previous label would stay
    // on screen.
    update(labelRect_);
    label_ = line;
    corner_ = corner;
    PlaceLabel();
    update(labelRect_);
}

void MapWidget::PlaceLabel() {
    if (label_.isEmpty()) {
        labelRect_ = QRect();
        return;
    }
    const QSize box = fontMetrics().size(Qt::TextSingleLine, label_) +
                      QSize(2 * kLabelPadding, 2 * kLabelPadding);
    const bool left = corner_ == MapCorner::TopLeft || corner_ == MapCorner::BottomLeft;
    const bool top = corner_ == MapCorner::TopLeft || corner_ == MapCorner::TopRight;
    // A 54 by 14 text gives a 60 by 20 box; at the bottom right of a 400 by 300 widget it starts
    // at (336, 276).
    labelRect_ = QRect(QPoint(left ? kLabelMargin : width() - kLabelMargin - box.width(),
                              top ? kLabelMargin : height() - kLabelMargin - box.height()),
                       box);
}

void MapWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        update(labelRect_);
        PlaceLabel();
        update(labelRect_);
    }
    QWidget::changeEvent(event);
}

void MapWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
    } else {
        painter.drawImage(QPointF(0, 0), frame_);  // at the screen's resolution, 1:1
    }
    if (labelRect_.isValid() && labelRect_.intersects(event->rect())) {
        // Ink that reaches past the box is cut at it: only the box is painted again when the
        // label changes.
        painter.setClipRect(labelRect_, Qt::IntersectClip);
        painter.fillRect(labelRect_, QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        painter.drawText(labelRect_, Qt::AlignCenter | Qt::TextSingleLine, label_);
    }
}

}  // namespace maputil
