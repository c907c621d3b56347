/*
 * Loads Qt's translation and the tool's own for a locale and installs those found. Qt asks the
 * latest installed translator first, so the tool's texts win over Qt's.
 */
#include "shell/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace maputil {
namespace {

void Install(QCoreApplication& app, const QLocale& locale, const QString& name,
             const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        // The application would otherwise keep the empty translator until it ends.
        delete translator;
    }
}

}  // namespace

void InstallTranslations(QCoreApplication& app, const QLocale& locale) {
    Install(app, locale, QStringLiteral("qtbase"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(app, locale, QStringLiteral("map-utility"),
            QStringLiteral(":/map-utility/translations"));
}

}  // namespace maputil
