#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstddef>

#include "controller/CoordinateText.h"

namespace maputil {

class ToolControls;

// What each control says of itself beyond its text: its tooltip, the accessible name of those
// whose text says too little, and the example an empty Lon or Lat field shows.
class ControlTips {
    Q_DECLARE_TR_FUNCTIONS(maputil::ToolDialog)

  public:
    static void Explain(const ToolControls& controls);
    // A Lon or Lat field's tooltip while its text is fine: the forms it reads.
    static QString FieldTip(std::size_t point, CoordinateField field);
};

}  // namespace maputil
