#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

#include "resources/ToolText.h"

namespace maputil {

// The text in the user's language: each pattern as the installed translators have it (as it
// is, where none has it), filled with its values.
inline QString Translated(const ToolText& text) {
    const std::string utf8 = text.Rendered([](const std::string& pattern) {
        return QCoreApplication::translate(texts::TextsContext, pattern.c_str()).toStdString();
    });
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace maputil
