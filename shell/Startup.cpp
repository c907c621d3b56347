#include "shell/Startup.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <algorithm>
#include <csignal>
#include <system_error>

#include "shell/ToolWindow.h"

// The resources live in a static library, whose unreferenced parts the linker drops.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace maputil {
namespace {

// The program's own path, byte for byte: a folder whose name is not valid UTF-8 must not turn
// into another one on its way through a QString.
std::filesystem::path ProgramPath() {
#if defined(__linux__)
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return path;
    }
#endif
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

}  // namespace

QIcon ProgramIcon() {
    InitResources();
    return QIcon(QStringLiteral(":/map-utility/icon.png"));
}

void IgnoreFileSizeSignal() {
#if defined(SIGXFSZ)
    // Beyond a file-size limit a write then fails, and says so, instead of killing the tool.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool StyleWasAskedFor(const QStringList& arguments) {
    if (qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE")) {
        return true;
    }
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return argument == QLatin1String("-style") || argument == QLatin1String("--style") ||
               argument.startsWith(QLatin1String("-style=")) ||
               argument.startsWith(QLatin1String("--style="));
    });
}

int RunMapUtility(QApplication& app) {
    Q_UNUSED(app);
    // The window is laid out for Fusion, but a style the user asked for wins.
    if (!StyleWasAskedFor(QCoreApplication::arguments())) {
        QApplication::setStyle(QStringLiteral("Fusion"));
    }
    QApplication::setWindowIcon(ProgramIcon());
    ToolWindow window;
    // The maps are looked for beside the program itself.
    return window.Dialog().Run(ProgramPath());
}

}  // namespace maputil
