/*
 * Runs the fit on a worker thread and brings its result back to this object's thread through a
 * queued call. A joinable worker_ is what counts as running, from Start until that call joins it.
 */
#include "shell/CoastlineFitRunner.h"

#include <QApplication>
#include <QCursor>
#include <QImage>

#include "controller/ToolController.h"
#include "geometry/CoastlineFit.h"
#include "resources/CoastlineTable.h"
#include "view/QtImageView.h"
#include "view/QtMapImageSource.h"

namespace maputil {

CoastlineFitRunner::CoastlineFitRunner(QObject* parent, ToolController& controller,
                                       const QtMapImageSource& images, RunCommand run)
    : QObject(parent), controller_(controller), images_(images), run_(std::move(run)) {}

CoastlineFitRunner::~CoastlineFitRunner() {
    if (worker_.joinable()) {
        worker_.join();
        // The queued call that would restore the cursor no longer runs once this object is gone.
        QApplication::restoreOverrideCursor();
    }
}

void CoastlineFitRunner::Start() {
    const auto start = controller_.StartCoastlineFit();
    if (Running() || !start || images_.Image().isNull()) {
        return;
    }
    // A copy of its own, which shares the pixels and keeps them while the fit reads them.
    const QImage image = images_.Image().convertToFormat(QImage::Format_RGB32);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    worker_ = std::thread([this, image, start = *start] {
        const ImageView view = ImageViewOf(image);
        const CoastlineFitResult result = FitToCoastlines(view, Coastlines(), start.calibration);
        QMetaObject::invokeMethod(
            this,
            [this, start, result] {
                // Joining comes before the command, so that Running() is false by then and a new
                // fit may be started: assigning to a thread that is still joinable would end the
                // program.
                worker_.join();
                QApplication::restoreOverrideCursor();
                run_([&] { controller_.ApplyCoastlineFit(start, result); });
            },
            Qt::QueuedConnection);
    });
}

}  // namespace maputil
