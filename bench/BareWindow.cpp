// The floor of the figures taken on the X server: a bare Qt Widgets program with the tool's
// map image and one label of text in the tool's font, whose text changes on every key press.
// Nothing else: no style, no icon, no layout beyond one column.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include "bench/ToolFont.h"

namespace {

class BareWindow : public QWidget {
  public:
    BareWindow() {
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        auto* image = new QLabel(this);
        image->setPixmap(QPixmap::fromImage(
            QImage(QCoreApplication::applicationDirPath() + QStringLiteral("/World.jpg"))));
        layout->addWidget(image);
        layout->addWidget(text_);
        ShowPresses();
    }

  protected:
    void keyPressEvent(QKeyEvent*) override {
        ++presses_;
        ShowPresses();
    }

  private:
    void ShowPresses() {
        text_->setText(QStringLiteral("Zero point: 317 px, %1 px").arg(146 + presses_ % 2));
    }

    QLabel* text_ = new QLabel(this);
    int presses_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    UseToolFont();
    BareWindow window;
    window.show();
    return app.exec();
}
