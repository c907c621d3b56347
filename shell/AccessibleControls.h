#pragma once

namespace maputil {

// How assistive technology sees the window's own kinds of control: the map view is an image
// whose description tells the scene, and a list is named by its label, not by the entry it
// shows (what Qt names a list on Linux), its entry being its value. Once a process; a second
// call does nothing.
void InstallAccessibleControls();

}  // namespace maputil
