// A floor for a key press that puts the tool's pixels on the screen: the least a Qt Widgets
// program must do to show what the tool shows after a press. It holds the tool's window as the
// probe saw it before and after one press (press-before.ppm and press-after.ppm beside it)
// and, on each key press, shows the other of the two and lays out and draws a new line of
// text on it, as the tool's map label does, painting again only the rectangle in which the two
// differ. None of the tool's own work is in it: no state, no scene, no frame composed.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "bench/ToolFont.h"

namespace {

QImage Shown(const QString& name) {
    const QImage image(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    if (image.isNull()) {
        std::fprintf(stderr, "same_pixels_window: no %s beside the program\n", qPrintable(name));
        std::exit(1);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QRect Differing(const QImage& one, const QImage& other) {
    QRect box;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            if (a[x] != b[x]) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

class SamePixelsWindow : public QWidget {
  public:
    SamePixelsWindow()
        : images_{Shown(QStringLiteral("press-before.ppm")),
                  Shown(QStringLiteral("press-after.ppm"))},
          changed_(Differing(images_[0], images_[1])) {
        if (changed_.isEmpty()) {
            std::fprintf(stderr, "same_pixels_window: the two images are the same\n");
            std::exit(1);
        }
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(images_[0].size());
        PlaceLabel();
    }

  protected:
    void keyPressEvent(QKeyEvent*) override {
        shown_ = 1 - shown_;
        PlaceLabel();
        update(changed_);
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), images_[shown_], event->rect());
        painter.fillRect(label_, QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        painter.drawText(label_, Qt::AlignCenter | Qt::TextSingleLine, text_);
    }

  private:
    // A line as long as the tool's label under the pointer, in the top right of the rectangle
    // that changes.
    void PlaceLabel() {
        text_ = QStringLiteral("lon -161.8572   lat %1   pixel 32, 32")
                    .arg(shown_ == 0 ? QStringLiteral("69.3503") : QStringLiteral("69.9667"));
        const QSize box = fontMetrics().size(Qt::TextSingleLine, text_) + QSize(6, 6);
        label_ = QRect(QPoint(changed_.right() + 1 - box.width(), changed_.top()), box)
                     .intersected(changed_);
    }

    QImage images_[2];
    QRect changed_;
    int shown_ = 0;
    QString text_;
    QRect label_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseToolFont();
    SamePixelsWindow window;
    window.show();
    return app.exec();
}
