#pragma once

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QProxyStyle>
#include <QString>
#include <QTextLayout>
#include <array>
#include <optional>
#include <vector>

namespace maputil {

// A read-only field whose text changes on every nudge while nothing around the text ever does:
// the window's background, the frame the field sits in and the field's own panel. The field
// paints all of its pixels itself, so that a new text repaints nothing beneath it, and takes
// the unchanging part from an image painted once. The copy gives the very pixels a live paint
// gives only where a logical pixel is a whole number of device pixels; at a fractional scale
// the part beneath is painted live on every paint instead.
//
// A new text is laid out once and painted by the field, with the pixels the line edit would
// paint, while nothing could tell the difference: the line edit itself takes the text only
// when something may read it. Setting a line edit's text lays it out and keeps its books
// (signals, undo, the cursor), and each of its paints measures the text once more; for a field
// whose text changes on every nudge, that was most of the cost of a nudge.
class ReadoutField : public QLineEdit {
    Q_OBJECT

  public:
    // The style that hands a field's panel to the field; one serves every field of a window.
    class PanelStyle : public QProxyStyle {
      public:
        using QProxyStyle::QProxyStyle;

        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const override;
    };

    // `panelStyle` outlives the field.
    ReadoutField(PanelStyle* panelStyle, QWidget* parent);

    // What the field shows from now on. The line edit's own text() follows at once where the
    // field has the focus or a selection, where assistive technology is listening, where
    // anyone is connected to the line edit's textChanged() or cursorPositionChanged(), or
    // where the field could not paint the text as the line edit does; otherwise at the
    // field's next event that is not one of painting, moving or hovering (a click, the focus,
    // a key, a menu, a change of font or style), or on CatchUp(). A text set on the line edit
    // directly is the one shown from then on.
    void SetShownText(const QString& text);
    QString ShownText() const;
    // The line edit takes the text shown. Code that works on the line edit's text, cursor or
    // selection itself (selectAll(), setCursorPosition(), its accessible interface while no
    // assistive technology is listening) calls this first.
    void CatchUp();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // How a frame beneath the field looks: what its part under the field is painted from.
    struct FrameLook {
        QRect geometry;
        bool enabled = true;
        qint64 palette = 0;
        QString title;
        QFont font;
        bool flat = false;
        bool checkable = false;

        bool operator==(const FrameLook&) const = default;
    };

    struct PanelKey {
        QRect rect;
        int state = 0;
        int lineWidth = 0;  // none where the line edit has no frame
        qint64 palette = 0;
        qreal scale = 0;
        qint64 windowPalette = 0;
        bool windowEnabled = true;
        std::vector<FrameLook> frames;

        bool operator==(const PanelKey&) const = default;
    };

    // The field paints what lies beneath it itself where the kept image gives the same pixels.
    void KeepWhatIsBeneath();
    void DrawPanel(const QStyleOption& option, QPainter& painter, const QStyle& base);
    // The window's background and the frames beneath the field, as the window paints them.
    void PaintBeneath(QPainter& painter) const;
    std::vector<QWidget*> SiblingsBeneath() const;
    std::optional<std::vector<FrameLook>> FramesBeneath() const;

    bool Lagging() const;
    bool Listened() const;
    // Whether the field may paint a text the line edit has not taken: nothing about it then
    // depends on the line edit's text, cursor or selection.
    bool MayPaintTextItself() const;
    // Where the line edit would put the laid-out text inside `contents`, or nothing where
    // it would measure or scroll it otherwise.
    std::optional<QPoint> TextOrigin(const QRect& contents) const;

    // Whether a printable ASCII character, measured as a text, keeps its ink within the
    // font's ascent and descent; found out once a font.
    bool WithinLine(QChar c);

    QImage panel_;
    PanelKey panelKey_;
    bool paintedSinceShown_ = false;

    // The text shown while the line edit lags behind it, laid out as the line edit lays out
    // its own; `inkWithinLine_` if no glyph of it has ink past the font's ascent or descent,
    // where the line edit's measure of the text comes from the font alone.
    bool lagging_ = false;
    QString shown_;
    QString behind_;  // the line edit's text meanwhile
    QTextLayout layout_;
    bool inkWithinLine_ = false;
    enum class Ink : unsigned char { Unknown, Within, Beyond };
    std::array<Ink, 0x5f> inkOf_{};  // by character, from U+0020
    bool styleSheetStyle_ = false;
};

// A window's readout is a ReadoutField, or a plain read-only line edit under a style sheet.
void ShowReadoutText(QLineEdit& field, const QString& text);

}  // namespace maputil
