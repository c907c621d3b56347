/*
 * Narrows the arrow of a combo box to kArrowWidth and gives the freed width to the text beside it.
 * The base style lays out both parts first, and other controls and parts keep its rectangles.
 */
#include "shell/CompactComboStyle.h"

#include <QStyleOptionComplex>
#include <algorithm>

namespace maputil {
namespace {

constexpr int kArrowWidth = 13;

}  // namespace

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl part, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox || option == nullptr) {
        return rect;
    }
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    // An arrow 20 wide leaves 7 to spare; one of 13 or less leaves 0, and nothing moves.
    const int spare = std::max(0, arrow.width() - kArrowWidth);
    if (spare == 0) {
        return rect;
    }
    const bool rightToLeft = option->direction == Qt::RightToLeft;
    if (part == SC_ComboBoxArrow) {
        // Read from right to left, the arrow stands on the left, so its right edge moves in.
        return rightToLeft ? rect.adjusted(0, 0, -spare, 0) : rect.adjusted(spare, 0, 0, 0);
    }
    if (part == SC_ComboBoxEditField) {
        return rightToLeft ? rect.adjusted(-spare, 0, 0, 0) : rect.adjusted(0, 0, spare, 0);
    }
    return rect;
}

}  // namespace maputil
