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
#include <system_error>

#include "shell/CompactComboStyle.h"
#include "shell/ToolAssembly.h"
#include "shell/Translations.h"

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

int RunMapUtility(QApplication& app, const QStringList& commandLine) {
    // Before any text is made: the window, its menus and its boxes in the user's language.
    InstallTranslations(app, QLocale::system());
    // The window is laid out for Fusion, but a style the user asked for wins. Either one gives
    // the lists their narrow arrow from the application's style: set before any control
    // exists, no list needs a style of its own, whose change would build its popup at once.
    const QString style =
        StyleWasAskedFor(commandLine) ? QApplication::style()->name() : QStringLiteral("Fusion");
    QApplication::setStyle(new CompactComboStyle(style));
    // Before any control exists: a control laid out in Qt's default font before it takes the
    // window's would load a second font family for nothing. Tooltips keep the font they had.
    QToolTip::setFont(QToolTip::font());
    QFont font(QString::fromLatin1(DialogFontFamily));
    font.setPixelSize(DialogFontPixels);
    QApplication::setFont(font);
    // The maps are looked for beside the program itself.
    const std::filesystem::path program = ProgramPath();
    ToolAssembly tool;
    IconAfterFirstPaint icon;
    tool.Dialog().installEventFilter(&icon);
    return tool.Dialog().Run(program);
}

}  // namespace maputil
