#pragma once
// Shared pages holding the pictures of labels' texts, so that labels drawn one after another share a texture.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"
#include "engine/text/AtlasAllocator.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class LabelAtlas : public Ref {
public:
    // Pages pageSize pixels wide and at most as high, each only as high as its pictures need; autoreleased.
    static LabelAtlas* create(int pageSize);
    // The atlas labels take their places from.
    static LabelAtlas* shared();
    // Labels placed from now on go to `atlas` (one of a test's own, say); null brings the usual one back.
    // Places already taken stay where they are.
    static void share(LabelAtlas* atlas);

    // A picture's place on a page, held by one label: given back when it goes or is reset.
    class Region {
    public:
        Region() = default;
        Region(Region&& other) noexcept;
        Region& operator=(Region&& other) noexcept;
        Region(const Region&) = delete;
        Region& operator=(const Region&) = delete;
        ~Region() { reset(); }
        void reset();

        explicit operator bool() const { return m_page != nullptr; }
        Texture2D* page() const { return m_page.get(); }
        // The picture on its page, in page pixels (origin top left).
        Rect textureRect() const;
        // Changes with every picture placed, as a texture's content serial does, and with nothing
        // else on the page: what a frame compares to tell this picture from the one before.
        std::uint64_t serial() const { return m_serial; }

    private:
        friend class LabelAtlas;
        RefPtr<LabelAtlas> m_atlas;
        RefPtr<Texture2D> m_page;
        AtlasAllocator::Place m_place;
        std::uint64_t m_serial = 0;
    };

    // Copies `pixels` (width × height RGBA, rows from the top, grey: white text with its coverage in
    // alpha) onto a page, on a new page when none has room. Its edge pixels are repeated once around
    // it, so that smooth sampling from the page finds what a picture of its own would give clamped at
    // its edges, and nothing of a neighbour. An empty region when it does not fit a page.
    Region place(const std::vector<std::uint8_t>& pixels, int width, int height);

    std::size_t pageCount() const { return m_pages.size(); }
    // Page pixels held by pictures, with the edges around them.
    std::size_t usedArea() const { return m_allocator.usedArea(); }
    int pageSize() const { return m_allocator.pageWidth(); }

private:
    explicit LabelAtlas(int pageSize);
    void giveBack(const AtlasAllocator::Place& place);

    AtlasAllocator m_allocator;
    std::map<int, RefPtr<Texture2D>> m_pages;
};

} // namespace engine
