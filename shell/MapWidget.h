#pragma once

#include <QHash>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "controller/MapLabel.h"

namespace maputil {

// Shows the map view's frame (where there is none, the window's background) and a small label
// in one of its corners. It only paints: the frame is drawn elsewhere, straight into the image
// it paints from, so a map costs one frame.
class MapWidget : public QWidget {
    Q_OBJECT

  public:
    explicit MapWidget(QWidget* parent = nullptr);

    // Lets the caller draw the next frame straight into the image shown (a null image shows
    // the background alone), then shows it: where `draw` says the frame changed, in the
    // widget's pixels, or all of it if the frame was replaced by one of another size.
    void UpdateFrame(const std::function<QRegion(QImage& frame)>& draw);
    const QImage& Frame() const { return frame_; }

    void SetLabel(const QString& text, MapCorner corner);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // A piece of the label's text, laid out on its own: the label is cut into words, so that a
    // nudge, which changes a number or two, lays out and paints those words alone. Pieces placed
    // side by side give the pixels of the whole text laid out at once wherever the font shapes
    // nothing across the cut, which is checked for each character before one.
    struct LabelPiece {
        QString text;
        std::unique_ptr<QTextLayout> layout;
        qreal x = 0;        // from the start of the text
        qreal advance = 0;  // to the start of the next piece
        qreal inkLeft = 0;  // where its ink may begin and end, from the piece's own start
        qreal inkRight = 0;
    };

    // Lays the label's text out and places its box: once for each label, not on every paint,
    // and once only, where measuring the text and then drawing it would shape it twice. A
    // piece whose text is the one before keeps its layout.
    void LayOutLabel();
    std::vector<QString> PiecesOf(const QString& text);
    bool CutsCleanlyAfter(QChar last);
    std::pair<qreal, qreal> InkBearings(QChar c);
    QRect PieceRect(const LabelPiece& piece) const;
    void ForgetLabelLayout();
    static bool PlacedInOrder(const QString& text);
    static bool OfOneScript(const QString& text);

    QImage frame_;
    QString label_;
    MapCorner corner_ = MapCorner::BottomLeft;
    QRect labelRect_;
    std::vector<LabelPiece> pieces_;
    QPointF labelTextAt_;
    qreal labelAscent_ = 0;
    // What the font shapes and draws of single characters, kept until the font changes.
    QHash<QChar, bool> cutsAfter_;
    QHash<QChar, std::pair<qreal, qreal>> inkBearings_;
};

}  // namespace maputil
