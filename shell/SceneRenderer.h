#pragma once

#include <QRgb>
#include <string>

#include "controller/Scene.h"
#include "view/MapComposer.h"

class QWidget;

namespace maputil {

class QtMapImageSource;
class ToolControls;
struct ToolActions;

// Shows a scene in the window's controls: only what differs from the scene shown before, so
// that a field being typed in, a list's popup and the focus are left alone.
class SceneRenderer {
  public:
    SceneRenderer(QWidget& window, ToolControls& controls, ToolActions& actions,
                  const QtMapImageSource& images);

    void Render(const Scene& scene);
    const Scene& Shown() const { return shown_; }
    // A field already shows what was typed into it: the scene's copy follows, so that the
    // next render leaves the field (and its cursor) alone.
    void NoteTyped(std::size_t point, bool longitude, const std::string& text);

  private:
    void RenderMapList(const Scene& scene);
    void RenderColourList(const Scene& scene);
    void RenderPoint(std::size_t index, const PointScene& point);
    void RenderMap(const Scene& scene);
    void SetEnabledKeepingFocus(QWidget* widget, bool enabled);

    QWidget& window_;
    ToolControls& controls_;
    ToolActions& actions_;
    MapComposer composer_;
    Scene shown_;
    bool rendered_ = false;
    // The lists' entries of what they show: a list is searched only when its entries or the
    // selection changed, and the index is set again on every render all the same, so that a
    // pick the controller refused is put back.
    int mapIndex_ = -1;
    int colourIndex_ = -1;
};

}  // namespace maputil
