#include "shell/Startup.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <system_error>

#include "shell/CommandLine.h"
#include "shell/CompactComboStyle.h"
#include "shell/MapFolder.h"
#include "shell/ToolWindow.h"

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

// Qt reads an image whose format no plugin names (a PNG, such as the frame Fusion draws a
// group box with) only after asking every installed image plugin whether it can, which opens
// each of them. Nothing the controls of the first frame draw is read through a plugin (the map
// was read before, and PNG is built into Qt), so while that frame is painted Qt sees no plugin
// folder: from the window's own paint, which comes before its controls', to the end of that
// paint. The window itself, and whatever the platform loads to show it, exist by then.
class PluginsAfterFirstPaint : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            const QStringList paths = QCoreApplication::libraryPaths();
            QCoreApplication::setLibraryPaths({});
            QTimer::singleShot(0, [paths] { QCoreApplication::setLibraryPaths(paths); });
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

QString MapFolderNote(const MapFolderChoice& choice) {
    if (choice.origin != MapFolderOrigin::UserFolder) {
        return {};
    }
    return QCoreApplication::translate("maputil::Startup", "Maps are read from and written to %1")
        .arg(QFile::decodeName(QByteArray::fromStdString(choice.folder.string())));
}

void FindPluginsAfterFirstPaint(QWidget& window) {
    window.installEventFilter(new PluginsAfterFirstPaint(&window));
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
    Q_UNUSED(app);
    QStringList qtArguments;
    for (const std::string& argument : commandLine.qtArguments) {
        qtArguments << QString::fromLocal8Bit(argument);
    }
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
    const MapFolderChoice maps =
        commandLine.folder ? MapFolderChoice{*commandLine.folder, MapFolderOrigin::Given, {}}
                           : ChooseMapFolder(ProgramPath().parent_path(), CurrentUserEnvironment());
    for (const std::string& failure : maps.failures) {
        std::cerr << failure << '\n';
    }
    // The tool opens the folder that holds the program path it is started with: a program in
    // the chosen folder. The map it opens on is decoded on another core while the window is
    // built.
    const std::filesystem::path program = maps.folder / "map-utility";
    ToolWindow window(PreferredMapImage(program));
    IconAfterFirstPaint icon;
    window.Dialog().installEventFilter(&icon);
    FindPluginsAfterFirstPaint(window.Dialog());
    return window.Dialog().Run(program);
}

}  // namespace maputil
