#include "shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include "shell/ToolDialog.h"
#include "view/MapImageLoader.h"

// The resources live in a static library, whose unreferenced parts the linker drops.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace maputil {

QIcon ProgramIcon() {
    InitResources();
    return QIcon(QStringLiteral(":/map-utility/icon.png"));
}

int RunMapUtility(QApplication& app) {
    Q_UNUSED(app);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(ProgramIcon());

    QtMapImages images;
    ToolDialog dialog(images);
    // The maps are looked for beside the program itself.
    const QByteArray programPath = QFile::encodeName(QCoreApplication::applicationFilePath());
    return dialog.Run(programPath.toStdString());
}

}  // namespace maputil
