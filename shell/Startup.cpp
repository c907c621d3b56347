#include "shell/Startup.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <system_error>

#include "shell/CommandLine.h"
#include "shell/CompactComboStyle.h"
#include "shell/MapFolder.h"
#include "shell/ToolAssembly.h"
#include "shell/Translations.h"

// The resources live in a static library, whose unreferenced parts the linker drops.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace maputil {
namespace {

// Decoding the icon can wait until the window is on the screen: it sets the icon once the
// first frame is painted, queued twice, so that the events that came with that frame go first.
class IconAfterFirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                QTimer::singleShot(0, [] { QApplication::setWindowIcon(ProgramIcon()); });
            });
        }
        return false;
    }
};

}  // namespace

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

int RunMapUtility(QApplication& app, const CommandLine& commandLine) {
    QStringList qtArguments;
    for (const std::string& argument : commandLine.qtArguments) {
        qtArguments << QString::fromLocal8Bit(argument);
    }
    // Before any text is made: the window, its menus and its boxes in the user's language.
    InstallTranslations(app, QLocale::system());
    // The window is laid out for Fusion, but a style the user asked for wins. Either one gives
    // the lists their narrow arrow from the application's style: set before any control
    // exists, no list needs a style of its own, whose change would build its popup at once.
    const QString style =
        StyleWasAskedFor(qtArguments) ? QApplication::style()->name() : QStringLiteral("Fusion");
    QApplication::setStyle(new CompactComboStyle(style));
    // Before any control exists: a control laid out in Qt's default font before it takes the
    // window's would load a second font family for nothing. Tooltips keep the font they had.
    QToolTip::setFont(QToolTip::font());
    QFont font(QString::fromLatin1(DialogFontFamily));
    font.setPixelSize(DialogFontPixels);
    QApplication::setFont(font);
    const std::filesystem::path programFolder = ProgramPath().parent_path();
    const MapFolderChoice maps =
        commandLine.folder ? MapFolderChoice{*commandLine.folder, MapFolderOrigin::Given, {}}
                           : ChooseMapFolder(programFolder, CurrentUserEnvironment());
    for (const std::string& failure : maps.failures) {
        std::fprintf(stderr, "%s\n", failure.c_str());
    }
    // A folder the user names that gives no map warns, and the default one opens instead; it is
    // not made or filled for that.
    std::optional<std::filesystem::path> fallback;
    if (commandLine.folder) {
        fallback = DefaultMapFolder(programFolder, CurrentUserEnvironment());
    }
    ToolAssembly tool;
    IconAfterFirstPaint icon;
    tool.Dialog().installEventFilter(&icon);
    if (!tool.Dialog().OpenTool(maps.folder, fallback)) {
        return 0;
    }
    if (maps.origin == MapFolderOrigin::UserFolder) {
        tool.Controller().AnnounceFolder();
        tool.Dialog().Render();
    }
    tool.Dialog().exec();
    return 0;
}

}  // namespace maputil
