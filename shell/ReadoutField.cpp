#include "shell/ReadoutField.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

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
    if (type == QEvent::Show || type == QEvent::ScreenChangeInternal) {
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
    setAttribute(Qt::WA_OpaquePaintEvent,
                 window != nullptr && (window->isWindow() || window->autoFillBackground()) &&
                     scale == std::floor(scale));
}

void ReadoutField::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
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
    if (scale != std::floor(scale) || !OnlyFramesBeneath()) {
        // Moved to a screen of another scale unannounced: paint what lies beneath this once,
        // and leave it to the window from the next paint on.
        PaintBeneath(painter);
        base.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        if (scale != std::floor(scale)) {
            setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
        return;
    }
    const PanelKey key{option.rect, static_cast<int>(option.state), option.palette.cacheKey(),
                       scale};
    if (panel_.isNull() || key != panelKey_) {
        panel_ = QImage(option.rect.size() * scale, QImage::Format_ARGB32_Premultiplied);
        panel_.setDevicePixelRatio(scale);
        QPainter image(&panel_);
        image.translate(-option.rect.topLeft());
        PaintBeneath(image);
        base.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &image, this);
        panelKey_ = key;
    }
    painter.drawImage(option.rect.topLeft(), panel_);
}

void ReadoutField::PaintBeneath(QPainter& painter) const {
    QWidget* window = parentWidget();
    painter.save();
    painter.setBrushOrigin(-pos());
    painter.fillRect(rect(), window->palette().brush(window->backgroundRole()));
    painter.restore();
    for (QObject* child : window->children()) {
        if (child == this) {
            break;  // the children after it are painted over it
        }
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling == nullptr || sibling->isWindow() || !sibling->isVisible() ||
            !sibling->geometry().intersects(geometry())) {
            continue;
        }
        // Only the part under the field, which a frame paints without measuring its title;
        // render() puts the region's top-left corner at the offset given.
        const QRegion under = QRegion(geometry().translated(-sibling->pos())) & sibling->rect();
        sibling->render(&painter, under.boundingRect().topLeft() + sibling->pos() - pos(), under,
                        QWidget::DrawChildren);
    }
}

// Only what never changes may be kept: the window's plain background and the frames.
bool ReadoutField::OnlyFramesBeneath() const {
    const QWidget* window = parentWidget();
    if (window->palette().brush(window->backgroundRole()).style() != Qt::SolidPattern) {
        return false;
    }
    for (const QObject* child : window->children()) {
        if (child == this) {
            return true;
        }
        auto* sibling = qobject_cast<const QWidget*>(child);
        if (sibling != nullptr && !sibling->isWindow() && sibling->isVisible() &&
            sibling->geometry().intersects(geometry()) &&
            qobject_cast<const QGroupBox*>(sibling) == nullptr) {
            return false;
        }
    }
    return true;
}

}  // namespace maputil
