#include "view/MapDecorations.h"

#include <QFont>
#include <QPainter>

namespace maputil {
namespace {

QRect ToRect(const MarkBox& box) {
    return QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
}

}  // namespace

void DrawMapDecorations(QImage& frame, const std::vector<MarkGuide>& guides,
                        const std::vector<Loupe>& loupes, Rgb colour) {
    if (frame.isNull() || (guides.empty() && loupes.empty())) {
        return;
    }
    // Every inset shows the frame as the marks left it, before any inset covers part of it.
    std::vector<QImage> insets;
    insets.reserve(loupes.size());
    for (const Loupe& loupe : loupes) {
        insets.push_back(frame.copy(ToRect(loupe.source))
                             .scaled(ToRect(loupe.target).size(), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation));
    }
    const QColor ink(colour.red, colour.green, colour.blue);
    QPainter painter(&frame);
    if (!guides.empty()) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(9);
        painter.setFont(font);
        painter.setPen(ink);
        const int ascent = painter.fontMetrics().ascent();
        for (const MarkGuide& guide : guides) {
            const QString label = QString::fromStdString(guide.label);
            if (guide.row) {
                painter.drawText(QPoint(2, guide.pixel - 2), label);
            } else {
                painter.drawText(QPoint(guide.pixel + 2, frame.height() - 2 - ascent / 4), label);
            }
        }
    }
    for (std::size_t i = 0; i < loupes.size(); ++i) {
        const QRect target = ToRect(loupes[i].target);
        painter.drawImage(target.topLeft(), insets[i]);
        painter.setPen(ink);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target.adjusted(-1, -1, 0, 0));
    }
}

}  // namespace maputil
