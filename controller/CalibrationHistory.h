#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "mapdata/MapCalibration.h"

namespace maputil {

// The calibrations of one map since it was chosen, for undo and redo: each change the user
// makes is one step.
class CalibrationHistory {
  public:
    // Forgets every step; the given calibration is where undo stops.
    void Reset(const MapCalibration& start);
    // A new step; whatever could be redone is forgotten.
    void Push(const MapCalibration& next);
    // Replaces the current step, e.g. by the values a write rounded them to.
    void ReplaceCurrent(const MapCalibration& current);

    std::optional<MapCalibration> Undo();
    std::optional<MapCalibration> Redo();
    bool CanUndo() const { return at_ > 0; }
    bool CanRedo() const { return at_ + 1 < steps_.size(); }

  private:
    std::vector<MapCalibration> steps_{MapCalibration{}};
    std::size_t at_ = 0;
};

}  // namespace maputil
