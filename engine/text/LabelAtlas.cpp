#include "engine/text/LabelAtlas.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace engine {

namespace {

// Wide enough for the texts of a list's rows; a page is only as high as its pictures need, in
// steps of `rowStep` rows, so that a few labels cost no more than their own pictures did.
constexpr int usualPageSize = 256;
constexpr int rowStep = 8;
// One pixel around a picture, a copy of its edge: linear sampling reaches half a pixel past it.
constexpr int edge = 1;
constexpr Color4B clear { 255, 255, 255, 0 };

int rowsFor(int extent, int pageSize)
{
    return std::min(pageSize, (extent + rowStep - 1) / rowStep * rowStep);
}

RefPtr<LabelAtlas>& chosen()
{
    // Held by references, so that labels let go at exit find their atlas still there.
    static RefPtr<LabelAtlas> atlas;
    return atlas;
}

} // namespace

LabelAtlas* LabelAtlas::create(int pageSize)
{
    auto* atlas = new LabelAtlas(pageSize);
    atlas->autorelease();
    return atlas;
}

LabelAtlas::LabelAtlas(int pageSize)
    : m_allocator(pageSize, pageSize, edge)
{
}

LabelAtlas* LabelAtlas::shared()
{
    if (chosen())
        return chosen().get();
    static RefPtr<LabelAtlas> usual = RefPtr<LabelAtlas>::adopt(new LabelAtlas(usualPageSize));
    return usual.get();
}

void LabelAtlas::share(LabelAtlas* atlas)
{
    chosen() = atlas;
}

LabelAtlas::Region LabelAtlas::place(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    Region region;
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return region;
    std::optional<AtlasAllocator::Place> place = m_allocator.allocate(width, height);
    if (!place)
        return region;
    RefPtr<Texture2D>& page = m_pages[place->page];
    const int rows = rowsFor(m_allocator.pageExtent(place->page), m_allocator.pageHeight());
    if (!page) {
        page = Texture2D::createFilled(m_allocator.pageWidth(), rows, clear);
        page->setGrey(true);
    } else if (page->getPixelsHigh() < rows) {
        page->setPixelsHigh(rows, clear);
    }
    // The picture with its edge rows and columns repeated once around it.
    const int framedWidth = width + 2 * edge;
    const int framedHeight = height + 2 * edge;
    std::vector<std::uint8_t> framed(static_cast<std::size_t>(framedWidth) * static_cast<std::size_t>(framedHeight) * 4);
    for (int y = 0; y < framedHeight; ++y) {
        const int from = std::clamp(y - edge, 0, height - 1);
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(from) * static_cast<std::size_t>(width) * 4;
        std::uint8_t* out = framed.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(framedWidth) * 4;
        std::memcpy(out, row, 4);
        std::memcpy(out + static_cast<std::size_t>(edge) * 4, row, static_cast<std::size_t>(width) * 4);
        std::memcpy(out + static_cast<std::size_t>(edge + width) * 4, row + static_cast<std::size_t>(width - 1) * 4, 4);
    }
    page->setPixelsInRect({ place->x - edge, place->y - edge, framedWidth, framedHeight }, framed.data());
    region.m_atlas = this;
    region.m_page = page;
    region.m_place = *place;
    region.m_serial = page->contentSerial();
    return region;
}

void LabelAtlas::giveBack(const AtlasAllocator::Place& place)
{
    // The pixels stay: nothing samples outside its own place, and the next picture there covers them.
    if (m_allocator.release(place)) {
        m_pages.erase(place.page);
        return;
    }
    // A page whose pictures went from its bottom half lets those rows go (half, so that a picture
    // coming and going at the edge does not make it again each time).
    auto page = m_pages.find(place.page);
    const int rows = rowsFor(m_allocator.pageExtent(place.page), m_allocator.pageHeight());
    if (page != m_pages.end() && rows <= page->second->getPixelsHigh() / 2)
        page->second->setPixelsHigh(rows, clear);
}

LabelAtlas::Region::Region(Region&& other) noexcept
    : m_atlas(std::move(other.m_atlas))
    , m_page(std::move(other.m_page))
    , m_place(other.m_place)
    , m_serial(std::exchange(other.m_serial, 0))
{
}

LabelAtlas::Region& LabelAtlas::Region::operator=(Region&& other) noexcept
{
    if (this != &other) {
        reset();
        m_atlas = std::move(other.m_atlas);
        m_page = std::move(other.m_page);
        m_place = other.m_place;
        m_serial = std::exchange(other.m_serial, 0);
    }
    return *this;
}

void LabelAtlas::Region::reset()
{
    if (m_atlas)
        m_atlas->giveBack(m_place);
    m_page = nullptr;
    m_atlas = nullptr;
    m_serial = 0;
}

Rect LabelAtlas::Region::textureRect() const
{
    return { static_cast<float>(m_place.x), static_cast<float>(m_place.y), static_cast<float>(m_place.width),
        static_cast<float>(m_place.height) };
}

} // namespace engine
