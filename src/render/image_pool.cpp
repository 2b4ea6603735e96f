#include "render/image_pool.h"

#include <algorithm>

namespace brisowell::render {
namespace {

// A few buffers cover the surface, its coastline layer and an image held elsewhere meanwhile.
constexpr std::size_t kMaxBuffers = 4;
// Room to grow: a window dragged larger needs no new buffer at every step.
constexpr std::size_t kGrowth = 1 << 20;

} // namespace

void ImagePool::release(void* holder)
{
    auto* buffer = static_cast<std::shared_ptr<Buffer>*>(holder);
    (*buffer)->inUse = false;
    delete buffer;
}

QImage ImagePool::take(const QSize& size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage();
    const QImage probe(1, 1, format);
    const qsizetype bytesPerLine = ((static_cast<qsizetype>(size.width()) * probe.depth() + 31) / 32) * 4;
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());

    std::shared_ptr<Buffer> chosen;
    for (const auto& b : m_buffers) {
        if (!b->inUse && b->bytes >= bytes && (!chosen || b->bytes < chosen->bytes))
            chosen = b;
    }
    if (!chosen) {
        // Drop a free buffer that is too small before adding a bigger one.
        const auto unused = std::find_if(m_buffers.begin(), m_buffers.end(), [](const auto& b) { return !b->inUse; });
        if (m_buffers.size() >= kMaxBuffers && unused != m_buffers.end())
            m_buffers.erase(unused);
        chosen = std::make_shared<Buffer>();
        chosen->bytes = (bytes + kGrowth - 1) / kGrowth * kGrowth;
        chosen->data.reset(new uchar[chosen->bytes]); // left as it is: the caller fills it
        if (m_buffers.size() < kMaxBuffers)
            m_buffers.push_back(chosen);
    }
    chosen->inUse = true;
    return QImage(chosen->data.get(), size.width(), size.height(), bytesPerLine, format, &ImagePool::release,
                  new std::shared_ptr<Buffer>(chosen));
}

} // namespace brisowell::render
