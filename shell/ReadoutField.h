#pragma once

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QString>
#include <optional>
#include <vector>

namespace maputil {

// A read-only field whose text changes on every nudge while nothing around the text ever does:
// the window's background, the frame the field sits in and the field's own panel. The field
// paints all of its pixels itself, so that a new text repaints nothing beneath it, and takes
// the unchanging part from an image painted once. The copy gives the very pixels a live paint
// gives only where a logical pixel is a whole number of device pixels; at a fractional scale
// the part beneath is painted live on every paint instead.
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

  protected:
    bool event(QEvent* event) override;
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

    QImage panel_;
    PanelKey panelKey_;
    bool paintedSinceShown_ = false;
};

}  // namespace maputil
