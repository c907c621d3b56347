#include "shell/MapWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>
#include <QtMath>
#include <cmath>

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

void MapWidget::UpdateFrame(const std::function<QRegion(QImage& frame)>& draw) {
    const QSize size = frame_.size();
    const qreal scale = frame_.devicePixelRatio();
    const QRegion changed = draw(frame_);
    if (frame_.size() != size || frame_.devicePixelRatio() != scale) {
        update();
    } else {
        update(changed);
    }
}

void MapWidget::SetLabel(const QString& text, MapCorner corner) {
    if (text == label_ && corner == corner_) {
        return;
    }
    update(labelRect_);
    label_ = text;
    corner_ = corner;
    LayOutLabel();
    update(labelRect_);
}

void MapWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        update(labelRect_);
        LayOutLabel();
        update(labelRect_);
    }
    QWidget::changeEvent(event);
}

// The text is placed as QPainter::drawText(box, Qt::AlignCenter, text) places it in a box of
// the size QFontMetrics::size(Qt::TextSingleLine, text) gives, pixel for pixel: one line,
// never wrapped, its height the line's ascent and descent, centred on its advance. A label is
// one line of numbers and words; a line or paragraph separator would end the line here.
void MapWidget::LayOutLabel() {
    labelText_.clearLayout();
    if (label_.isEmpty()) {
        labelRect_ = QRect();
        return;
    }
    QString text = label_;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    labelText_.setText(text);
    labelText_.setFont(font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    labelText_.setTextOption(option);
    labelText_.setCacheEnabled(true);
    labelText_.beginLayout();
    QTextLine line = labelText_.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    labelText_.endLayout();
    const qreal textHeight = line.ascent() + line.descent();
    const QSize textSize(qCeil(line.naturalTextWidth()), qCeil(textHeight));
    const QSize box = textSize + QSize(2 * kLabelPadding, 2 * kLabelPadding);
    const bool left = corner_ == MapCorner::TopLeft || corner_ == MapCorner::BottomLeft;
    const bool top = corner_ == MapCorner::TopLeft || corner_ == MapCorner::TopRight;
    const int x = left ? kLabelMargin : width() - kLabelMargin - box.width();
    const int y = top ? kLabelMargin : height() - kLabelMargin - box.height();
    labelRect_ = QRect(QPoint(x, y), box);
    labelTextAt_ = QPointF(x + (box.width() - line.horizontalAdvance()) / 2,
                           y + (box.height() - textHeight) / 2);
}

void MapWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (frame_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
    } else {
        const qreal scale = frame_.devicePixelRatio();
        if (scale != std::round(scale)) {
            painter.drawImage(QPointF(0, 0), frame_);  // at the screen's resolution, 1:1
        } else {
            // Rectangle by rectangle, each its own clip: under a clip of many rectangles the
            // painter would blend the image run by run instead of copying its rows.
            const bool several = event->region().rectCount() > 1;
            for (const QRect& rect : event->region()) {
                if (several) {
                    painter.setClipRect(rect);
                }
                painter.drawImage(rect, frame_, QRect(rect.topLeft() * scale, rect.size() * scale));
            }
            painter.setClipping(false);
        }
    }
    if (labelRect_.isValid() && labelRect_.intersects(event->rect())) {
        // Where the label is wholly to be painted, as after each change of it, its own clip
        // spares the painter the region's rectangles at every run of every glyph.
        painter.setClipRect(labelRect_);
        painter.fillRect(labelRect_, QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        labelText_.lineAt(0).draw(&painter, labelTextAt_);
    }
}

}  // namespace maputil
