/*
 * Keeps the steps in one list that starts with one entry, and an index to the current one: undo
 * and redo move only the index, while a push first cuts the list after it.
 */
#include "controller/CalibrationHistory.h"

namespace maputil {

void CalibrationHistory::Reset(const MapCalibration& start) {
    steps_.assign(1, start);
    at_ = 0;
}

void CalibrationHistory::Push(const MapCalibration& next) {
    steps_.resize(at_ + 1);
    steps_.push_back(next);
    ++at_;
}

void CalibrationHistory::ReplaceCurrent(const MapCalibration& current) {
    steps_[at_] = current;
}

std::optional<MapCalibration> CalibrationHistory::Undo() {
    if (!CanUndo()) {
        return std::nullopt;
    }
    return steps_[--at_];
}

std::optional<MapCalibration> CalibrationHistory::Redo() {
    if (!CanRedo()) {
        return std::nullopt;
    }
    return steps_[++at_];
}

}  // namespace maputil
