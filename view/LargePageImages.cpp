#include "view/LargePageImages.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "mapdata/MapImageSize.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace maputil {
namespace {

std::array<QImage, 2> OrdinaryImages() {
    const QSize size(MapImageSize.width, MapImageSize.height);
    return {QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
}

#if defined(__linux__) && defined(MADV_HUGEPAGE)

constexpr std::size_t kLargePage = std::size_t{2} << 20;  // x86-64's and AArch64's usual one

struct Block {
    void* mapping;
    std::size_t length;
    std::atomic<int> images;  // that still use it
};

void ReleaseImage(void* info) {
    auto* block = static_cast<Block*>(info);
    if (block->images.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        munmap(block->mapping, block->length);
        delete block;
    }
}

#endif

}  // namespace

std::array<QImage, 2> MapSizedImagesOnOneLargePage() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr int kBytesPerLine = MapImageSize.width * 4;
    // The second image starts on a cache line of its own.
    constexpr std::size_t kImageBytes =
        (std::size_t{kBytesPerLine} * MapImageSize.height + 63) / 64 * 64;
    static_assert(2 * kImageBytes <= kLargePage);
    // Twice the page, so that a whole aligned one lies inside; the rest is never written, and
    // unwritten memory is only address space.
    void* mapping =
        mmap(nullptr, 2 * kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return OrdinaryImages();
    }
    auto* page = reinterpret_cast<uchar*>(
        (reinterpret_cast<std::uintptr_t>(mapping) + kLargePage - 1) & ~(kLargePage - 1));
    // Refused where large pages are turned off: the block is then ordinary memory.
    madvise(page, kLargePage, MADV_HUGEPAGE);
    auto* block = new Block{mapping, 2 * kLargePage, 2};
    return {QImage(page, MapImageSize.width, MapImageSize.height, kBytesPerLine,
                   QImage::Format_RGB32, ReleaseImage, block),
            QImage(page + kImageBytes, MapImageSize.width, MapImageSize.height, kBytesPerLine,
                   QImage::Format_RGB32, ReleaseImage, block)};
#else
    return OrdinaryImages();
#endif
}

}  // namespace maputil
