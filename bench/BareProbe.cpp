// A bare Qt program that shows the map image in a window and quits after its first paint.
//   bare_probe          the image alone
//   bare_probe --text   the image and one line of text below it, so that the fonts are loaded
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* image = new QLabel(&window);
    image->setPixmap(QPixmap::fromImage(
        QImage(QCoreApplication::applicationDirPath() + QStringLiteral("/World.jpg"))));
    layout->addWidget(image);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--text")) {
        layout->addWidget(new QLabel(QStringLiteral("Refresh display (reload cfg)"), &window));
    }
    QuitAfterFirstPaint quit;
    image->installEventFilter(&quit);
    window.show();
    return app.exec();
}
