// The tool's real start-up, ended right after the map view's first paint.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include "shell/MapWidget.h"
#include "shell/Startup.h"

namespace {

class QuitAfterFirstMapPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* map = qobject_cast<maputil::MapWidget*>(watched);
        if (event->type() == QEvent::Paint && map != nullptr && !map->Frame().isNull()) {
            // Queued, so that this paint finishes first.
            QTimer::singleShot(0, map, [map] { static_cast<QDialog*>(map->window())->done(0); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QuitAfterFirstMapPaint quit;
    app.installEventFilter(&quit);
    return maputil::RunMapUtility(app);
}
