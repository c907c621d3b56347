#include "shell/ReadoutField.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOption>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace maputil {
namespace {

// The line edit's own margins around its text line (QLineEditPrivate's).
constexpr int kVerticalMargin = 1;
constexpr int kHorizontalMargin = 2;

// Printable ASCII: a text the line edit shows as it is (it turns control characters into
// spaces) and lays out left to right whatever direction it gives the layout.
bool PlainText(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f;
    });
}

// Events after which the field's text may be read, or after which the field may no longer
// paint it itself, are all the others: the line edit takes the text before any of them.
bool LeavesTextUnread(QEvent::Type type) {
    switch (type) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::ToolTip:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
            return true;
        default:
            return false;
    }
}

// Assistive technology reads a field's text from the line edit: once it starts listening,
// every field's line edit takes the text shown, and from then on each new one at once.
class CatchUpWhenAssisted : public QAccessible::ActivationObserver {
  public:
    void accessibilityActiveChanged(bool active) override {
        listening = active;
        if (!active) {
            return;
        }
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* field = qobject_cast<ReadoutField*>(widget)) {
                field->CatchUp();
            }
        }
    }

    // Told by the platform as it starts; QAccessible::isActive() also knows of a start before
    // the first field was made.
    bool listening = false;
};

CatchUpWhenAssisted& AssistiveTechnology() {
    static CatchUpWhenAssisted observer;
    return observer;
}

}  // namespace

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
    static const bool observing =
        (QAccessible::installActivationObserver(&AssistiveTechnology()), true);
    Q_UNUSED(observing);
    setReadOnly(true);
    setStyle(panelStyle);
    styleSheetStyle_ = style()->inherits("QStyleSheetStyle");
    layout_.setCacheEnabled(true);  // else drawing it would lay it out again
    // As the line edit lays out its text: one line, left to right, trailing spaces kept.
    QTextOption option = layout_.textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
}

// Whoever set the line edit's text since made it the one shown.
bool ReadoutField::Lagging() const {
    return lagging_ && text() == behind_;
}

QString ReadoutField::ShownText() const {
    return Lagging() ? shown_ : text();
}

// Whoever listens to the line edit hears of each text as it is shown.
bool ReadoutField::Listened() const {
    static const QMetaMethod textChanged = QMetaMethod::fromSignal(&QLineEdit::textChanged);
    static const QMetaMethod cursorMoved =
        QMetaMethod::fromSignal(&QLineEdit::cursorPositionChanged);
    return isSignalConnected(textChanged) || isSignalConnected(cursorMoved);
}

void ReadoutField::SetShownText(const QString& text) {
    if (text == ShownText()) {
        return;
    }
    // The line edit keeps only as much of a text as it may hold.
    if (!MayPaintTextItself() || !PlainText(text) || text.size() > maxLength() || Listened()) {
        lagging_ = false;
        setText(text);
        return;
    }
    if (!Lagging()) {
        behind_ = QLineEdit::text();
        lagging_ = true;
    }
    shown_ = text;
    // As the line edit lays out its text: its font, no paint device, one line of no width.
    layout_.setText(text);
    layout_.setFont(font());
    layout_.beginLayout();
    layout_.createLine();
    layout_.endLayout();
    // The line edit places the line by the larger of the font's height and the height of the
    // box it measures the text in. Shaping a text of this kind moves glyphs along the line,
    // or joins them, neither of which takes ink above or below where the characters' own
    // glyphs have it.
    inkWithinLine_ =
        std::all_of(text.begin(), text.end(), [this](QChar c) { return WithinLine(c); });
    update();
}

void ReadoutField::CatchUp() {
    if (Lagging()) {
        setText(shown_);
    }
    lagging_ = false;
}

bool ReadoutField::WithinLine(QChar c) {
    Ink& ink = inkOf_[c.unicode() - 0x20];
    if (ink == Ink::Unknown) {
        // Measured as a text, as the line edit measures its text: a character's box is then
        // the font's ascent and descent, and more where its ink reaches past them.
        const QFontMetricsF metrics(font());
        const QRectF box = metrics.boundingRect(QString(c));
        ink = box.top() >= -metrics.ascent() && box.bottom() <= metrics.descent() ? Ink::Within
                                                                                  : Ink::Beyond;
    }
    return ink == Ink::Within;
}

bool ReadoutField::MayPaintTextItself() const {
    return isReadOnly() && echoMode() == QLineEdit::Normal && inputMask().isEmpty() &&
           !hasFocus() && !hasSelectedText() && actions().isEmpty() && !isClearButtonEnabled() &&
           layoutDirection() == Qt::LeftToRight && !AssistiveTechnology().listening &&
           !QAccessible::isActive() && !styleSheetStyle_;
}

std::optional<QPoint> ReadoutField::TextOrigin(const QRect& contents) const {
    if (!inkWithinLine_) {
        return std::nullopt;
    }
    const QFontMetrics metrics = fontMetrics();
    // The box of a text whose ink stays within the font's ascent and descent is their sum,
    // rounded as a whole; the font's height rounds each on its own.
    const QFontMetricsF exact(font());
    const int height = std::max(qRound(exact.ascent() + exact.descent()), metrics.height());
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    int top = 0;
    switch (align & Qt::AlignVertical_Mask) {
        case Qt::AlignBottom:
            top = contents.y() + contents.height() - height - kVerticalMargin;
            break;
        case Qt::AlignTop:
            top = contents.y() + kVerticalMargin;
            break;
        default:
            top = contents.y() + (contents.height() - height + 1) / 2;
            break;
    }
    const QRect line(contents.x() + kHorizontalMargin, top,
                     contents.width() - 2 * kHorizontalMargin, height);
    const QTextLine laidOut = layout_.lineAt(0);
    const int used = qRound(laidOut.naturalTextWidth()) + 1;
    if (used > line.width()) {
        return std::nullopt;  // the line edit scrolls it to its cursor
    }
    int scroll = 0;
    switch (align & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
        case Qt::AlignRight:
            scroll = used - line.width() + 1;
            break;
        case Qt::AlignHCenter:
            scroll = (used - line.width()) / 2;
            break;
        default:
            break;
    }
    return line.topLeft() - QPoint(scroll, qRound(laidOut.ascent()) - metrics.ascent());
}

void ReadoutField::paintEvent(QPaintEvent* event) {
    if (Lagging() && MayPaintTextItself()) {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        const QRect contents = style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                                   .marginsRemoved(textMargins());
        if (const std::optional<QPoint> origin = TextOrigin(contents)) {
            QPainter painter(this);
            const QPalette colours = palette();
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
            painter.setClipRect(contents);
            painter.setPen(colours.text().color());
            layout_.draw(&painter, *origin, {}, contents);
            return;
        }
    }
    CatchUp();
    QLineEdit::paintEvent(event);
}

bool ReadoutField::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (lagging_ && !LeavesTextUnread(type)) {
        CatchUp();
    }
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
            styleSheetStyle_ = style()->inherits("QStyleSheetStyle");
            if (paintedSinceShown_) {
                KeepWhatIsBeneath();  // a style sheet may have come or gone
            }
            panel_ = QImage();
            break;
        case QEvent::FontChange:
            inkOf_.fill(Ink::Unknown);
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
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    PanelKey key{option.rect,
                 static_cast<int>(option.state),
                 frame != nullptr ? frame->lineWidth : -1,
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

void ShowReadoutText(QLineEdit& field, const QString& text) {
    if (auto* readout = qobject_cast<ReadoutField*>(&field)) {
        readout->SetShownText(text);
    } else {
        field.setText(text);
    }
}

}  // namespace maputil
