#pragma once

#include <QApplication>
#include <QFont>

// The font the floor windows draw their text in: the tool's, at its size.
inline void UseToolFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    QApplication::setFont(font);
}
