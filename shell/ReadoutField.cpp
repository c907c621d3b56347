#include "shell/ReadoutField.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace maputil {

void ReadoutField::PanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                             QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelLineEdit && option != nullptr && painter != nullptr) {
        if (auto* field = qobject_cast<const ReadoutField*>(widget)) {
            // The cache is the field's own; painting it is the only thing that changes it.
            const_cast<ReadoutField*>(field)->DrawPanel(*option, *painter, *baseStyle());
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

ReadoutField::ReadoutField(PanelStyle* panelStyle, QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setStyle(panelStyle);
}

bool ReadoutField::event(QEvent* event) {
    const QEvent::Type type = event->type();
    bool newScale = type == QEvent::ScreenChangeInternal;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    newScale = newScale || type == QEvent::DevicePixelRatioChange;
#endif
    if (type == QEvent::Show || newScale) {
        // The first paint after either is of the whole window, which paints what lies beneath
        // the field anyway: keeping it then would only paint it once more.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        paintedSinceShown_ = false;
    }
    const bool handled = QLineEdit::event(event);
    if (type == QEvent::Paint && !paintedSinceShown_) {
        paintedSinceShown_ = true;
        KeepWhatIsBeneath();
    }
    return handled;
}

void ReadoutField::KeepWhatIsBeneath() {
    const QWidget* window = parentWidget();
    const qreal scale = devicePixelRatio();
    // A style sheet may paint any part differently; the field then paints as any line edit.
    const bool styled = !qApp->styleSheet().isEmpty() || !styleSheet().isEmpty() ||
                        (window != nullptr && !window->styleSheet().isEmpty());
    setAttribute(Qt::WA_OpaquePaintEvent,
                 window != nullptr && (window->isWindow() || window->autoFillBackground()) &&
                     !styled && scale == std::floor(scale));
}

void ReadoutField::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::StyleChange:
            if (paintedSinceShown_) {
                KeepWhatIsBeneath();  // a style sheet may have come or gone
            }
            panel_ = QImage();
            break;
        case QEvent::PaletteChange:
        case QEvent::ParentChange:
        case QEvent::EnabledChange:
            panel_ = QImage();
            break;
        default:
            break;
    }
    QLineEdit::changeEvent(event);
}

void ReadoutField::moveEvent(QMoveEvent* event) {
    panel_ = QImage();  // what lies beneath it moved
    QLineEdit::moveEvent(event);
}

void ReadoutField::resizeEvent(QResizeEvent* event) {
    panel_ = QImage();
    QLineEdit::resizeEvent(event);
}

void ReadoutField::DrawPanel(const QStyleOption& option, QPainter& painter, const QStyle& base) {
    if (!testAttribute(Qt::WA_OpaquePaintEvent)) {
        base.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        return;
    }
    const qreal scale = painter.device()->devicePixelRatio();
    std::optional<std::vector<FrameLook>> frames = FramesBeneath();
    if (scale != std::floor(scale) || !frames) {
        // Moved to a screen of another scale unannounced: paint what lies beneath this once,
        // and leave it to the window from the next paint on.
        PaintBeneath(painter);
        base.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        if (scale != std::floor(scale)) {
            setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
        return;
    }
    const QWidget* window = parentWidget();
    PanelKey key{option.rect,
                 static_cast<int>(option.state),
                 option.palette.cacheKey(),
                 scale,
                 window->palette().cacheKey(),
                 window->isEnabled(),
                 std::move(*frames)};
    if (panel_.isNull() || key != panelKey_) {
        panel_ = QImage(option.rect.size() * scale, QImage::Format_ARGB32_Premultiplied);
        panel_.setDevicePixelRatio(scale);
        panel_.fill(Qt::transparent);
        QPainter image(&panel_);
        image.translate(-option.rect.topLeft());
        PaintBeneath(image);
        base.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &image, this);
        image.end();
        if (window->palette().brush(window->backgroundRole()).isOpaque()) {
            // Opaque over the window's background: copied, not blended, on every paint.
            panel_ = panel_.convertToFormat(QImage::Format_RGB32);
        }
        panelKey_ = std::move(key);
    }
    painter.drawImage(option.rect.topLeft(), panel_);
}

// The window's controls that the field covers, bottom first: those before it among the
// window's children are painted before it, those after it over it.
std::vector<QWidget*> ReadoutField::SiblingsBeneath() const {
    std::vector<QWidget*> beneath;
    for (QObject* child : parentWidget()->children()) {
        if (child == this) {
            break;
        }
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling != nullptr && !sibling->isWindow() && sibling->isVisible() &&
            sibling->geometry().intersects(geometry())) {
            beneath.push_back(sibling);
        }
    }
    return beneath;
}

void ReadoutField::PaintBeneath(QPainter& painter) const {
    QWidget* window = parentWidget();
    painter.save();
    painter.setBrushOrigin(-pos());
    painter.fillRect(rect(), window->palette().brush(window->backgroundRole()));
    painter.restore();
    for (QWidget* sibling : SiblingsBeneath()) {
        // Only the part under the field, which a frame paints without measuring its title;
        // render() puts the region's top-left corner at the offset given.
        const QRegion under = QRegion(geometry().translated(-sibling->pos())) & sibling->rect();
        sibling->render(&painter, under.boundingRect().topLeft() + sibling->pos() - pos(), under,
                        QWidget::DrawChildren);
    }
}

// What lies beneath may be kept only where it is the window's plain background and frames:
// their looks, to know when the kept image is no longer what they would paint. Anything else
// beneath (or a background with a pattern) is painted live.
std::optional<std::vector<ReadoutField::FrameLook>> ReadoutField::FramesBeneath() const {
    const QWidget* window = parentWidget();
    if (window->palette().brush(window->backgroundRole()).style() != Qt::SolidPattern) {
        return std::nullopt;
    }
    std::vector<FrameLook> frames;
    for (const QWidget* sibling : SiblingsBeneath()) {
        auto* frame = qobject_cast<const QGroupBox*>(sibling);
        if (frame == nullptr) {
            return std::nullopt;
        }
        frames.push_back({frame->geometry(), frame->isEnabled(), frame->palette().cacheKey(),
                          frame->title(), frame->font(), frame->isFlat(), frame->isCheckable()});
    }
    return frames;
}

}  // namespace maputil
