#pragma once
// Places rectangles on pages of one size, in shelves of like heights, and takes them back for reuse.

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class AtlasAllocator {
public:
    // Where a rectangle went: its page and its top left corner there; `border` pixels around it
    // belong to it too, so that two rectangles are never closer than twice the border.
    struct Place {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Place&) const = default;
    };

    AtlasAllocator(int pageWidth, int pageHeight, int border);

    // On the first page with room, or on a new page when none has. Nothing when the rectangle and
    // its border do not fit an empty page, or it is empty.
    std::optional<Place> allocate(int width, int height);
    // Gives a place back for reuse; true when its page became empty and went.
    bool release(const Place& place);

    // Page numbers are never given again, so that a new page is not taken for one that went.
    const std::vector<int>& pages() const { return m_pageNumbers; }
    // The rows of a page in use: down to the bottom of its lowest shelf. Shelves open in the first
    // gap from the top, so a page need only be this high.
    int pageExtent(int page) const;
    // Pixels held by the places, their borders included.
    std::size_t usedArea() const { return m_used; }
    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    int border() const { return m_border; }

private:
    struct Span {
        int x = 0;
        int width = 0;
    };
    // A row of cells as high as the shelf; what is not taken is listed, left to right.
    struct Shelf {
        int y = 0;
        int height = 0;
        int cells = 0;
        std::vector<Span> free;
    };
    struct Page {
        int number = 0;
        std::vector<Shelf> shelves; // top to bottom
    };

    std::optional<Place> placeOn(Page& page, int cellWidth, int cellHeight);
    static std::optional<int> takeSpan(Shelf& shelf, int cellWidth);
    static void giveSpan(Shelf& shelf, Span span);

    int m_pageWidth;
    int m_pageHeight;
    int m_border;
    std::vector<Page> m_pages;
    std::vector<int> m_pageNumbers;
    int m_nextPage = 0;
    std::size_t m_used = 0;
};

} // namespace engine
