#pragma once

class QCoreApplication;
class QLocale;

namespace maputil {

// Installs the tool's own translation (built into the program) and Qt's (its buttons' texts,
// from Qt's translations folder) for the locale, where there are any: for English none.
void InstallTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace maputil
