#pragma once

#include <QProxyStyle>

namespace maputil {

// The window's drop-down lists are as narrow as the template makes them; with the arrow
// button most styles draw, "Dark Green" would not fit its list. This keeps the style the user
// chose and only gives the arrow the width of a scroll bar's arrow, as the window was laid out
// for, handing the rest to the text.
class CompactComboStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};

}  // namespace maputil
