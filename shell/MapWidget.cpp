#include "shell/MapWidget.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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
    // A nudge changes a digit or two of the label, and the glyphs around them stay where they
    // were: only the stretch between the first and the last changed character is painted
    // again, where that stretch starts and ends at the same places in both texts. Not at a
    // fractional scale, where the stretch's edges fall inside device pixels.
    const QRect before = labelRect_;
    const QString was = label_;
    std::optional<std::pair<int, int>> changed;
    std::pair<qreal, qreal> stretchBefore;
    if (corner == corner_ && text.size() == label_.size() && !label_.isEmpty() &&
        layoutDirection() == Qt::LeftToRight && PlacedInOrder(text) && PlacedInOrder(label_) &&
        devicePixelRatioF() == std::round(devicePixelRatioF())) {
        int first = 0;
        while (text[first] == label_[first]) {
            ++first;
        }
        int last = static_cast<int>(text.size());
        while (text[last - 1] == label_[last - 1]) {
            --last;
        }
        changed = std::pair{first, last};
        const QTextLine line = labelText_.lineAt(0);
        stretchBefore = {line.cursorToX(first), line.cursorToX(last)};
    }
    label_ = text;
    corner_ = corner;
    LayOutLabel();
    if (changed && labelRect_ == before) {
        const QTextLine line = labelText_.lineAt(0);
        if (std::pair{line.cursorToX(changed->first), line.cursorToX(changed->second)} ==
            stretchBefore) {
            const qreal reach = InkReach(label_, *changed);
            const qreal left = labelTextAt_.x() + stretchBefore.first - reach;
            const qreal right = labelTextAt_.x() + stretchBefore.second + reach;
            update(QRect(QPoint(qFloor(left), labelRect_.top()),
                         QPoint(qCeil(right), labelRect_.bottom())) &
                   labelRect_);
            return;
        }
    }
    update(before);
    update(labelRect_);
}

// Whether each character of the text is a glyph of its own, placed left to right in the
// order of the text: no right-to-left script, no combining mark, no surrogate. A change of
// such a character moves no other glyph but by the advances around it.
bool MapWidget::PlacedInOrder(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x0590 && !c.isMark() && !c.isSurrogate();
    });
}

// How far the ink of the characters in [first, last) may reach past their advances: their
// bearings where negative, and two pixels for the blended edge and the glyph's placement on
// the pixel grid.
qreal MapWidget::InkReach(const QString& text, std::pair<int, int> stretch) const {
    const QFontMetricsF metrics(font());
    qreal reach = 0;
    for (int i = stretch.first; i < stretch.second; ++i) {
        reach = std::max({reach, -metrics.leftBearing(text[i]), -metrics.rightBearing(text[i])});
    }
    return reach + 2;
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
