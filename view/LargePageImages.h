#pragma once

#include <QImage>
#include <array>

namespace maputil {

// Two images of the map's size (MapImageSize, QImage::Format_RGB32), made side by side in one
// block of memory that the system is asked to back with a single large page: fresh memory costs
// a page fault for every 4 KiB first written, some 360 of them for two such images, and one for
// a large page. The tool opens on a map decoded ahead on a thread of its own, into the map and
// its keyed copy; the window's thread, building the window meanwhile, is slowed by the faults
// the other one takes. Where the system gives no large page (another system, large pages
// turned off, none free) the block is ordinary memory, and elsewhere than Linux the images are
// ordinary ones. Either image may outlive the other; the block goes with the last of them.
std::array<QImage, 2> MapSizedImagesOnOneLargePage();

}  // namespace maputil
