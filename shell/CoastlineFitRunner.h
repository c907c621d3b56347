#pragma once

#include <QObject>
#include <thread>

#include "shell/RunCommand.h"

namespace maputil {

class QtMapImageSource;
class ToolController;

// Runs a fit of the calibration to the coastlines off the window's thread, under a busy
// cursor, so that the window keeps painting; its result lands as one command. One fit at a
// time: asking again while one runs does nothing.
class CoastlineFitRunner : public QObject {
  public:
    CoastlineFitRunner(QObject* parent, ToolController& controller, const QtMapImageSource& images,
                       RunCommand run);
    // Waits for a fit under way, which is bounded; its result is dropped.
    ~CoastlineFitRunner() override;

    void Start();
    bool Running() const { return worker_.joinable(); }

  private:
    ToolController& controller_;
    const QtMapImageSource& images_;
    RunCommand run_;
    std::thread worker_;
};

}  // namespace maputil
