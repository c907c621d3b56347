#include "view/MapDecorations.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "view/TranslatedText.h"

namespace maputil {
namespace {

QRect ToRect(const MarkBox& box) {
    return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}

}  // namespace

void DrawMapDecorations(QImage& frame, const std::vector<MarkGuide>& guides,
                        const std::vector<Loupe>& loupes, Rgb colour,
                        const std::vector<MarkBox>& keepClear) {
    if (frame.isNull() || (guides.empty() && loupes.empty())) {
        return;
    }
    // Every inset shows the frame as the marks left it, before any inset covers part of it.
    // The frame may be at a screen's device pixel ratio: copies count device pixels.
    const qreal scale = frame.devicePixelRatio();
    const auto device = [scale](const QRect& rect) {
        return QRect(qRound(rect.x() * scale), qRound(rect.y() * scale),
                     qRound(rect.width() * scale), qRound(rect.height() * scale));
    };
    std::vector<QImage> insets;
    insets.reserve(loupes.size());
    for (const Loupe& loupe : loupes) {
        QImage inset = frame.copy(device(ToRect(loupe.source)))
                           .scaled(device(ToRect(loupe.target)).size(), Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
        inset.setDevicePixelRatio(scale);
        insets.push_back(std::move(inset));
    }
    const QColor ink(colour.red, colour.green, colour.blue);
    QPainter painter(&frame);
    if (!guides.empty()) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(9);
        painter.setFont(font);
        painter.setPen(ink);
        const QFontMetrics metrics = painter.fontMetrics();
        const int ascent = metrics.ascent();
        std::vector<QRect> taken;
        for (const MarkBox& box : keepClear) {
            taken.push_back(ToRect(box));
        }
        for (const Loupe& loupe : loupes) {
            taken.push_back(ToRect(loupe.target).adjusted(-1, -1, 0, 0));
        }
        // The painter counts map pixels, the frame's size device pixels.
        const int right = qRound(frame.width() / scale);
        const int bottom = qRound(frame.height() / scale);
        for (const MarkGuide& guide : guides) {
            const QString label = Translated(guide.label);
            const int width = metrics.horizontalAdvance(label);
            const QPoint places[] = {
                guide.row ? QPoint(2, guide.pixel - 2)
                          : QPoint(guide.pixel + 2, bottom - 2 - ascent / 4),
                guide.row ? QPoint(right - 2 - width, guide.pixel - 2)
                          : QPoint(guide.pixel + 2, 2 + ascent),
            };
            for (const QPoint& baseline : places) {
                const QRect box(baseline.x(), baseline.y() - ascent, width, metrics.height());
                if (std::none_of(taken.begin(), taken.end(),
                                 [&](const QRect& other) { return other.intersects(box); })) {
                    painter.drawText(baseline, label);
                    break;
                }
            }
        }
    }
    // A frame one map pixel wide, counted in whole device pixels: a scaled pen of 1.25 device
    // pixels would come out one or two wide, with notches at the corners.
    QPen frameLine(ink);
    frameLine.setCosmetic(true);
    frameLine.setWidth(std::max(1, qRound(scale)));
    for (std::size_t i = 0; i < loupes.size(); ++i) {
        const QRect target = ToRect(loupes[i].target);
        painter.drawImage(target.topLeft(), insets[i]);
        painter.setPen(frameLine);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target.adjusted(-1, -1, 0, 0));
    }
}

}  // namespace maputil
