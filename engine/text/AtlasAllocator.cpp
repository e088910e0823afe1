/*
 * Packs rectangles onto numbered pages by cutting each page into horizontal shelves and each shelf
 * into cells laid side by side. An allocation walks the pages in order and on each looks for a
 * close-fitting shelf, then a gap for a new one, then a higher shelf. A release goes the other
 * way: the span returns to its shelf, an empty shelf leaves its page, and an empty page goes.
 * Cells include the border on both sides while a Place describes the rectangle inside it, so both
 * directions convert by the same border.
 */
#include "engine/text/AtlasAllocator.h"

#include <algorithm>

namespace engine {

AtlasAllocator::AtlasAllocator(int pageWidth, int pageHeight, int border)
    : m_pageWidth(pageWidth)
    , m_pageHeight(pageHeight)
    , m_border(border)
{
}

std::optional<AtlasAllocator::Place> AtlasAllocator::allocate(int width, int height)
{
    // With a page 256 wide and a border of 1, the widest rectangle is 254. This check also ensures
    // that the new page added below has room, so place can be dereferenced after it.
    if (width <= 0 || height <= 0 || width > m_pageWidth - 2 * m_border || height > m_pageHeight - 2 * m_border)
        return std::nullopt;
    const int cellWidth = width + 2 * m_border;
    const int cellHeight = height + 2 * m_border;
    std::optional<Place> place;
    for (Page& page : m_pages) {
        if ((place = placeOn(page, cellWidth, cellHeight)))
            break;
    }
    if (!place) {
        m_pages.push_back({ m_nextPage++, {} });
        m_pageNumbers.push_back(m_pages.back().number);
        place = placeOn(m_pages.back(), cellWidth, cellHeight);
    }
    place->x += m_border;
    place->y += m_border;
    place->width = width;
    place->height = height;
    // Counts the cell, not the full height of its shelf; release subtracts the same product.
    m_used += static_cast<std::size_t>(cellWidth) * static_cast<std::size_t>(cellHeight);
    return place;
}

std::optional<AtlasAllocator::Place> AtlasAllocator::placeOn(Page& page, int cellWidth, int cellHeight)
{
    auto takeFrom = [&](Shelf& shelf) -> std::optional<Place> {
        if (std::optional<int> x = takeSpan(shelf, cellWidth))
            return Place { page.number, *x, shelf.y, 0, 0 };
        return std::nullopt;
    };
    // A shelf a little higher than the cell wastes little; texts of one font size make one height.
    Shelf* snug = nullptr;
    for (Shelf& shelf : page.shelves) {
        // The slack allowed is a quarter of the cell height in whole numbers: a cell 20 high
        // accepts shelves of 20 to 25, one 3 high only a shelf of 3.
        if (shelf.height >= cellHeight && shelf.height - cellHeight <= cellHeight / 4 && (!snug || shelf.height < snug->height)) {
            if (std::any_of(shelf.free.begin(), shelf.free.end(), [&](const Span& s) { return s.width >= cellWidth; }))
                snug = &shelf;
        }
    }
    if (snug)
        return takeFrom(*snug);
    // A new shelf in the first gap high enough: between shelves that went, or below the last.
    int top = 0;
    // The last round, with i equal to the shelf count, tests the space down to the bottom of the
    // page. Inserting at i keeps the shelves sorted by y, which this scan and pageExtent rely on.
    for (std::size_t i = 0; i <= page.shelves.size(); ++i) {
        const int bottom = i < page.shelves.size() ? page.shelves[i].y : m_pageHeight;
        if (bottom - top >= cellHeight) {
            auto shelf = page.shelves.insert(page.shelves.begin() + static_cast<std::ptrdiff_t>(i),
                Shelf { top, cellHeight, 0, { Span { 0, m_pageWidth } } });
            return takeFrom(*shelf);
        }
        if (i < page.shelves.size())
            top = page.shelves[i].y + page.shelves[i].height;
    }
    // The page is full of shelves: any high enough will do, the lowest first.
    Shelf* roomy = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= cellHeight && (!roomy || shelf.height < roomy->height)
            && std::any_of(shelf.free.begin(), shelf.free.end(), [&](const Span& s) { return s.width >= cellWidth; }))
            roomy = &shelf;
    }
    if (roomy)
        return takeFrom(*roomy);
    return std::nullopt;
}

std::optional<int> AtlasAllocator::takeSpan(Shelf& shelf, int cellWidth)
{
    for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span) {
        if (span->width < cellWidth)
            continue;
        const int x = span->x;
        // The cell is cut from the left end: taking 22 from a free span of 256 at 0 leaves 234 at
        // 22.
        span->x += cellWidth;
        span->width -= cellWidth;
        if (span->width == 0)
            shelf.free.erase(span);
        ++shelf.cells;
        return x;
    }
    return std::nullopt;
}

void AtlasAllocator::giveSpan(Shelf& shelf, Span span)
{
    // The search needs the free list sorted by x. Giving back 10 to 30 between free spans 0 to 10
    // and 30 to 50 first absorbs the right one, then widens the left one to 50.
    auto next = std::lower_bound(shelf.free.begin(), shelf.free.end(), span.x, [](const Span& s, int x) { return s.x < x; });
    // Joined with the free spans it touches, so that a wide cell fits again where narrow ones were.
    if (next != shelf.free.end() && span.x + span.width == next->x) {
        span.width += next->width;
        next = shelf.free.erase(next);
    }
    if (next != shelf.free.begin()) {
        auto before = std::prev(next);
        if (before->x + before->width == span.x) {
            before->width += span.width;
            --shelf.cells;
            return;
        }
    }
    shelf.free.insert(next, span);
    --shelf.cells;
}

int AtlasAllocator::pageExtent(int page) const
{
    auto found = std::find_if(m_pages.begin(), m_pages.end(), [&](const Page& p) { return p.number == page; });
    if (found == m_pages.end() || found->shelves.empty())
        return 0;
    return found->shelves.back().y + found->shelves.back().height;
}

bool AtlasAllocator::release(const Place& place)
{
    auto page = std::find_if(m_pages.begin(), m_pages.end(), [&](const Page& p) { return p.number == place.page; });
    if (page == m_pages.end())
        return false;
    const int cellY = place.y - m_border;
    auto shelf = std::find_if(page->shelves.begin(), page->shelves.end(), [&](const Shelf& s) { return s.y == cellY; });
    if (shelf == page->shelves.end())
        return false;
    const int cellWidth = place.width + 2 * m_border;
    const int cellHeight = place.height + 2 * m_border;
    giveSpan(*shelf, { place.x - m_border, cellWidth });
    m_used -= static_cast<std::size_t>(cellWidth) * static_cast<std::size_t>(cellHeight);
    // The rows of an emptied shelf become a gap where a shelf of another height can open.
    if (shelf->cells == 0)
        page->shelves.erase(shelf);
    if (!page->shelves.empty())
        return false;
    // This reads page->number, so the page itself must be erased afterwards.
    m_pageNumbers.erase(std::find(m_pageNumbers.begin(), m_pageNumbers.end(), page->number));
    m_pages.erase(page);
    return true;
}

} // namespace engine
