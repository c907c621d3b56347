#pragma once

#include <thread>

namespace maputil {

// Where Qt finds its fonts through fontconfig (X11, Wayland), reading the font configuration is
// the longest part of the start that needs no display. Made just before the application object,
// this reads it on a thread of its own while Qt connects to the display; Wait() returns once it
// is read, before the first text is laid out. Elsewhere it does nothing.
class FontConfigurationLoad {
  public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    void Wait();

  private:
    std::thread reading_;
};

}  // namespace maputil
