#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "geometry/ZeroPoint.h"

namespace maputil {

enum class ToolField { Lon1, Lat1, Lon2, Lat2, PX1, PY1, PX2, PY2 };
enum class ToolList { Maps, Colours };

// What the tool's logic needs of its window. The window layer binds it to real controls;
// tests bind it to a fake that records what it was asked.
class ToolView {
  public:
    virtual ~ToolView() = default;

    // At most `limit` characters of the field's text.
    virtual std::string ReadText(ToolField field, std::size_t limit) = 0;
    virtual void SetText(ToolField field, std::string_view text) = 0;
    // The text of the entry just chosen in the list, at most `limit` characters.
    virtual std::string ReadListText(ToolList list, std::size_t limit) = 0;

    virtual bool RoutesChecked() = 0;
    virtual void SetRoutesChecked(bool checked) = 0;

    // Lists show their entries sorted alphabetically, ignoring case, whatever the order of
    // adding.
    virtual void ResetList(ToolList list) = 0;
    virtual void AddListEntry(ToolList list, std::string_view text) = 0;
    // Selects the entry whose text equals the given one exactly (case counts). False, with the
    // selection unchanged, when there is none: "World" must never select "World2".
    virtual bool SelectInList(ToolList list, std::string_view text) = 0;

    virtual void SetWriteEnabled(bool enabled) = 0;
    // Paints the map view at once: when this returns, the readouts show the new pixels.
    virtual void RepaintMapView() = 0;
    // A modal warning box owned by the window, with one OK button; returns once it is closed.
    virtual void ShowWarning(std::string_view caption, std::string_view text) = 0;
    // Ends the tool's window with result 0.
    virtual void CloseTool() = 0;
    // The modifier keys held at the moment of the call.
    virtual Modifiers HeldModifiers() = 0;
};

}  // namespace maputil
