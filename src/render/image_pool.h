#pragma once

#include <QImage>

#include <atomic>
#include <memory>
#include <vector>

namespace brisowell::render {

// Images of the surface's size, on memory that is used again. The map is redrawn at every
// resize step with an image of a new size; fresh memory for it would cost more than the
// drawing (the system maps and faults in every page). A pool buffer returns to the pool when
// the last image on it is gone, wherever that copy lives (the clipboard, a caller), and it
// outlives the pool for as long as an image still uses it.
class ImagePool {
public:
    // A new image of this size and format (contents undefined).
    QImage take(const QSize& size, QImage::Format format);

private:
    struct Buffer {
        std::unique_ptr<uchar[]> data;
        std::size_t bytes = 0;
        std::atomic<bool> inUse{false};
    };
    static void release(void* holder);

    std::vector<std::shared_ptr<Buffer>> m_buffers;
};

} // namespace brisowell::render
