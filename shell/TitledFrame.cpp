#include "shell/TitledFrame.h"

#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace maputil {

void TitledFrame::paintEvent(QPaintEvent* event) {
    if (event->region().boundingRect().contains(rect())) {
        QGroupBox::paintEvent(event);  // all of it: the title too
        return;
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (title_.isNull()) {
        title_ =
            style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    }
    if (option.text.isEmpty() || event->region().intersects(title_)) {
        QGroupBox::paintEvent(event);
        return;
    }
    // The title lies outside what is painted: the frame alone gives the same pixels. A one-
    // letter stand-in keeps the frame where a title puts it, and costs no shaping of the text.
    option.subControls &= ~QStyle::SC_GroupBoxLabel;
    option.text = QStringLiteral(" ");
    QStylePainter painter(this);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

void TitledFrame::changeEvent(QEvent* event) {
    title_ = QRect();
    QGroupBox::changeEvent(event);
}

void TitledFrame::resizeEvent(QResizeEvent* event) {
    title_ = QRect();
    QGroupBox::resizeEvent(event);
}

}  // namespace maputil
