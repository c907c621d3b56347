// The floor of the start-up: a bare Qt Widgets program that shows the map image and one line
// of text in the tool's font, from main to the first frame on which both are painted.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include "FirstFullPaint.h"

int main(int argc, char** argv) {
    maputil::bench::FirstFullPaintApplication app(argc, argv);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    QApplication::setFont(font);
    QWidget window;
    app.QuitAtFirstFullPaint([&window] { return &window; });
    auto* layout = new QVBoxLayout(&window);
    auto* image = new QLabel(&window);
    image->setPixmap(QPixmap::fromImage(
        QImage(QCoreApplication::applicationDirPath() + QStringLiteral("/World.jpg"))));
    layout->addWidget(image);
    layout->addWidget(new QLabel(QStringLiteral("Refresh display (reload cfg)"), &window));
    window.show();
    return app.exec();
}
