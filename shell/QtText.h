#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace maputil {

// The core's texts are UTF-8; map names are file-name bytes, which need not be.
inline QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string Utf8(const QString& text) {
    return text.toStdString();
}

inline QByteArray Bytes(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace maputil
