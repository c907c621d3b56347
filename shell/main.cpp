#include <QApplication>
#include <QFile>
#include <QIcon>

#include "shell/ToolDialog.h"
#include "view/MapImageLoader.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/map-utility/icon.png")));

    maputil::QtMapImages images;
    maputil::ToolDialog dialog(images);
    // The maps are looked for beside the program itself.
    const QByteArray programPath = QFile::encodeName(QCoreApplication::applicationFilePath());
    return dialog.Run(programPath.toStdString());
}
