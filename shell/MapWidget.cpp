#include "shell/MapWidget.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>
#include <QtMath>
#include <algorithm>
#include <cmath>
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
    // Where the box and the text's place in it stay as they were, only the pieces that changed
    // are painted again, each over where its ink was and where it is. Not at a fractional
    // scale, where the edges of a piece fall inside device pixels.
    const QRect before = labelRect_;
    const QPointF textBefore = labelTextAt_;
    const qreal ascentBefore = labelAscent_;
    struct Shown {
        QString text;
        qreal x;
        QRect rect;
    };
    std::vector<Shown> shown;
    shown.reserve(pieces_.size());
    for (const LabelPiece& piece : pieces_) {
        shown.push_back({piece.text, piece.x, PieceRect(piece)});
    }
    label_ = text;
    corner_ = corner;
    LayOutLabel();
    const qreal scale = devicePixelRatioF();
    if (labelRect_ != before || labelTextAt_ != textBefore || labelAscent_ != ascentBefore ||
        scale != std::round(scale) || shown.size() < 2 || pieces_.size() < 2) {
        update(before);
        update(labelRect_);
        return;
    }
    QRegion changed;
    for (std::size_t i = 0; i < std::max(shown.size(), pieces_.size()); ++i) {
        if (i < shown.size() && i < pieces_.size() && shown[i].text == pieces_[i].text &&
            shown[i].x == pieces_[i].x) {
            continue;
        }
        if (i < shown.size()) {
            changed += shown[i].rect;
        }
        if (i < pieces_.size()) {
            changed += PieceRect(pieces_[i]);
        }
    }
    update(changed & labelRect_);
}

// Whether each character of the text is a glyph of its own, placed left to right in the
// order of the text: no right-to-left script, no combining mark, no surrogate. Such a text
// may be cut into pieces laid out apart.
bool MapWidget::PlacedInOrder(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x0590 && !c.isMark() && !c.isSurrogate();
    });
}

// Whether the text holds letters of one script at most. The whole text is shaped run by run
// of one script, and a space between two scripts goes with the run before it: a piece would
// shape it with the word after, and kern the two, where the whole text does not.
bool MapWidget::OfOneScript(const QString& text) {
    QChar::Script script = QChar::Script_Common;
    return std::all_of(text.begin(), text.end(), [&](QChar c) {
        const QChar::Script own = c.script();
        if (own <= QChar::Script_Common || own == script) {
            return true;
        }
        if (script != QChar::Script_Common) {
            return false;
        }
        script = own;
        return true;
    });
}

// The label's text cut into words, each with the spaces before it; a text that is not placed
// in order stays whole, and so does a word the font kerns against the space after it.
std::vector<QString> MapWidget::PiecesOf(const QString& text) {
    if (layoutDirection() != Qt::LeftToRight || !PlacedInOrder(text) || !OfOneScript(text)) {
        return {text};
    }
    std::vector<QString> pieces;
    qsizetype start = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == u' ' && text[i - 1] != u' ' && CutsCleanlyAfter(text[i - 1])) {
            pieces.push_back(text.mid(start, i - start));
            start = i;
        }
    }
    pieces.push_back(text.mid(start));
    return pieces;
}

// Whether the font shapes the character and a space after it as the two apart: no kerning
// between them, which would move the glyphs after the cut.
bool MapWidget::CutsCleanlyAfter(QChar last) {
    const auto known = cutsAfter_.constFind(last);
    if (known != cutsAfter_.constEnd()) {
        return *known;
    }
    const QFontMetricsF metrics(font());
    const bool clean = metrics.horizontalAdvance(QString(last) + u' ') ==
                       metrics.horizontalAdvance(last) + metrics.horizontalAdvance(u' ');
    cutsAfter_.insert(last, clean);
    return clean;
}

// Where the character's ink begins after its origin, and how far it ends past its advance:
// its left bearing, and its right bearing turned about.
std::pair<qreal, qreal> MapWidget::InkBearings(QChar c) {
    const auto known = inkBearings_.constFind(c);
    if (known != inkBearings_.constEnd()) {
        return *known;
    }
    const QFontMetricsF metrics(font());
    const std::pair<qreal, qreal> bearings{metrics.leftBearing(c), -metrics.rightBearing(c)};
    inkBearings_.insert(c, bearings);
    return bearings;
}

// Where the piece's ink may lie, in the widget, over the label's height.
QRect MapWidget::PieceRect(const LabelPiece& piece) const {
    const qreal x = labelTextAt_.x() + piece.x;
    return QRect(QPoint(qFloor(x + piece.inkLeft), labelRect_.top()),
                 QPoint(qCeil(x + piece.inkRight) - 1, labelRect_.bottom())) &
           labelRect_;
}

void MapWidget::ForgetLabelLayout() {
    pieces_.clear();
    cutsAfter_.clear();
    inkBearings_.clear();
}

void MapWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        update(labelRect_);
        ForgetLabelLayout();
        LayOutLabel();
        update(labelRect_);
    }
    QWidget::changeEvent(event);
}

// The text is placed as QPainter::drawText(box, Qt::AlignCenter, text) places it in a box of
// the size QFontMetrics::size(Qt::TextSingleLine, text) gives, pixel for pixel: one line,
// never wrapped, its height the line's ascent and descent, centred on its advance. A label is
// one line of numbers and words; a line or paragraph separator would end the line here. The
// pieces stand where the whole text would put their glyphs: each begins at the advance of
// those before it, on one baseline.
void MapWidget::LayOutLabel() {
    std::vector<LabelPiece> before = std::move(pieces_);
    pieces_.clear();
    if (label_.isEmpty()) {
        labelRect_ = QRect();
        return;
    }
    QString text = label_;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    qreal x = 0;
    qreal ascent = 0;
    qreal descent = 0;
    qreal naturalWidth = 0;
    qreal advance = 0;
    for (QString& pieceText : PiecesOf(text)) {
        const std::size_t i = pieces_.size();
        LabelPiece piece;
        if (i < before.size() && before[i].text == pieceText) {
            piece = std::move(before[i]);
        } else {
            piece.text = std::move(pieceText);
            piece.layout = std::make_unique<QTextLayout>(piece.text, font());
            piece.layout->setTextOption(option);
            piece.layout->setCacheEnabled(true);
            piece.layout->beginLayout();
            QTextLine line = piece.layout->createLine();
            line.setLineWidth(0x01000000);
            line.setPosition(QPointF(0, 0));
            piece.layout->endLayout();
            // The glyphs stand in order, each at or after the first one's origin and ending at
            // or before the piece's advance; so the ink lies between the first origin plus the
            // least left bearing and the advance plus the farthest reach past an advance. A
            // pixel more each side for the blended edge and the glyph's place on the grid.
            qsizetype lead = 0;
            while (lead < piece.text.size() && piece.text[lead] == u' ') {
                ++lead;
            }
            qreal left = 0;
            qreal right = 0;
            for (qsizetype c = lead; c < piece.text.size(); ++c) {
                if (piece.text[c] != u' ') {
                    const auto [leftBearing, reach] = InkBearings(piece.text[c]);
                    left = c == lead ? leftBearing : std::min(left, leftBearing);
                    right = c == lead ? reach : std::max(right, reach);
                }
            }
            piece.advance = line.cursorToX(static_cast<int>(piece.text.size()));
            piece.inkLeft = line.cursorToX(static_cast<int>(lead)) + left - 1;
            piece.inkRight = std::max(line.naturalTextWidth(), piece.advance) + right + 1;
        }
        const QTextLine line = piece.layout->lineAt(0);
        piece.x = x;
        ascent = std::max(ascent, line.ascent());
        descent = std::max(descent, line.descent());
        naturalWidth = x + line.naturalTextWidth();
        advance = x + line.horizontalAdvance();
        x += piece.advance;
        pieces_.push_back(std::move(piece));
    }
    const qreal textHeight = ascent + descent;
    const QSize textSize(qCeil(naturalWidth), qCeil(textHeight));
    const QSize box = textSize + QSize(2 * kLabelPadding, 2 * kLabelPadding);
    const bool left = corner_ == MapCorner::TopLeft || corner_ == MapCorner::BottomLeft;
    const bool top = corner_ == MapCorner::TopLeft || corner_ == MapCorner::TopRight;
    const int boxX = left ? kLabelMargin : width() - kLabelMargin - box.width();
    const int boxY = top ? kLabelMargin : height() - kLabelMargin - box.height();
    labelRect_ = QRect(QPoint(boxX, boxY), box);
    labelTextAt_ =
        QPointF(boxX + (box.width() - advance) / 2, boxY + (box.height() - textHeight) / 2);
    // Each line carries its piece's offset, and all are drawn at the text's place: the painter
    // rounds that place to its fixed point once, as for the whole text, where at the place
    // plus the offset it would round differently each side of zero.
    for (LabelPiece& piece : pieces_) {
        QTextLine line = piece.layout->lineAt(0);
        line.setPosition(QPointF(piece.x, ascent - line.ascent()));
    }
    labelAscent_ = ascent;  // the baseline every piece stands on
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
        // Its own clip spares the painter the region's rectangles at every run of every glyph.
        painter.setClipRect(labelRect_);
        painter.fillRect(labelRect_, QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        // A piece whose ink lies outside what is painted keeps its pixels: it is not drawn.
        for (const LabelPiece& piece : pieces_) {
            if (pieces_.size() == 1 || event->region().intersects(PieceRect(piece))) {
                piece.layout->lineAt(0).draw(&painter, labelTextAt_);
            }
        }
    }
}

}  // namespace maputil
