#pragma once

#include <QImage>

#include "geometry/ImageView.h"

namespace maputil {

// The pixels of a 32-bit RGB image as the core's fits read them; valid while the image lives.
inline ImageView ImageViewOf(const QImage& rgb32) {
    return {{rgb32.constBits(), static_cast<std::size_t>(rgb32.sizeInBytes())},
            rgb32.width(),
            rgb32.height(),
            rgb32.bytesPerLine(),
            4};
}

}  // namespace maputil
