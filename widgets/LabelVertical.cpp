/*
 * Arranges a text as a grid of child nodes that fills downwards, then column by column. The text
 * is split into characters, the subclass's makeCharacter turns each into a child, and setViewSize
 * places them, hides what does not fit and centres the grid on the node's origin. The children are
 * the shared state: the count comes from them, their order is the reading order, and the setters
 * for size, font, colour and opacity walk over them.
 */
#include "LabelVertical.h"

#include <vector>

namespace {

// Non-ASCII characters are taken as three-byte sequences (Hangul, kana, CJK);
// a sequence cut short at the end of the text keeps what is there.
std::vector<std::string> splitCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        // Without the cast, a signed char of 0x80 or more would be negative and pass for ASCII.
        std::size_t length = static_cast<unsigned char>(text[i]) >= 0x80 ? 3 : 1;
        if (i + length > text.size())
            length = text.size() - i;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Has static lifetime so that getColor can return a reference even when there are no characters.
const engine::Color3B blackColor { 0, 0, 0 };

} // namespace

bool LabelVertical::initWithText(const std::string& text, int size, int interval, const std::string& font)
{
    if (!NodeCustom::init())
        return false;
    m_text = text;
    m_size = size;
    m_interval = interval;
    m_font = font;
    m_color = { 0, 0, 0 };
    m_opacity = 255;
    m_columns = 1;
    m_vAlign = 0;
    m_hAlign = 0;
    m_rightward = true;
    // The view height is computed from the number of children, so they must exist before the two
    // calls that follow.
    buildCharacters();
    setViewSizeFromText();
    setViewSize(m_viewHeight, m_viewWidth, m_vAlign, m_hAlign, m_rightward);
    return true;
}

void LabelVertical::buildCharacters()
{
    // Counts only the children really made, so a character that yields null leaves no gap in tags
    // or positions. The positions are provisional; setViewSize replaces them.
    int k = 0;
    for (const std::string& character : splitCharacters(m_text)) {
        engine::Node* child = makeCharacter(character);
        if (!child)
            continue;
        addChild(child, 0, k);
        child->setColor(m_color);
        child->setPosition(0, static_cast<float>(-k * m_interval));
        ++k;
    }
}

void LabelVertical::setViewSizeFromText()
{
    const int n = getCount();
    m_viewWidth = m_size;
    // With size 24, interval 20 and 3 characters the height is 64, which setViewSize divides into
    // 3 rows; the width of 24 gives 1 column.
    m_viewHeight = m_size + (n - 1) * m_interval;
}

// Replaces any view size set earlier with one computed from the new text; alignments and direction
// are kept.
void LabelVertical::setString(const std::string& text)
{
    m_text = text;
    removeAllChildrenWithCleanup(true);
    buildCharacters();
    setViewSizeFromText();
    setViewSize(m_viewHeight, m_viewWidth, m_vAlign, m_hAlign, m_rightward);
}

// Cells are squares of one interval, and a view smaller than that in either direction has none,
// which hides every character.
void LabelVertical::setViewSize(int height, int width, int verticalAlignment, int horizontalAlignment, bool rightward)
{
    m_viewHeight = height;
    m_viewWidth = width;
    m_vAlign = verticalAlignment;
    m_hAlign = horizontalAlignment;
    m_rightward = rightward;
    // Avoids a division by zero below; the replacement is stored, so getInterval then returns 1.
    if (m_interval == 0)
        m_interval = 1;

    const int interval = m_interval;
    const int rows = height / interval;
    const int columns = width / interval;
    m_rows = rows;
    m_columns = columns;
    const int n = getCount();

    int c = 0;
    int r = 0;
    int k = 0;
    for (engine::Node* child : getChildren()) {
        ++k;
        // Shows characters again that an earlier, smaller view had hidden.
        child->setVisible(true);
        if (columns <= 0 || rows <= 0) {
            child->setVisible(false);
            continue;
        }
        // With 4 rows, 3 columns and 6 characters, 6 cells are free: 1 empty column and a
        // remainder of 2 in column 1, the last one used. At interval 20, centring moves all
        // columns by 10 and that last column down by 20. When there are more characters than cells
        // the values are zero or negative and no shift applies.
        const int freeCells = rows * columns - n;
        const int emptyColumns = freeCells / rows;
        const int lastColumn = columns - emptyColumns - 1;
        const int remainder = freeCells % rows;

        double columnShift = 0;
        if (m_hAlign == 0 && emptyColumns > 0)
            columnShift = emptyColumns * 0.5 * interval;
        else if (m_hAlign == 2 && emptyColumns > 0)
            columnShift = static_cast<double>(emptyColumns) * interval;

        double rowShift = 0;
        if (c == lastColumn && remainder > 0) {
            if (m_vAlign == 0)
                rowShift = remainder * 0.5 * interval;
            else if (m_vAlign == 2)
                rowShift = static_cast<double>(remainder) * interval;
        }

        const double x = rightward ? c * static_cast<double>(interval) + columnShift
                                   : -c * static_cast<double>(interval) - columnShift;
        const double y = -r * static_cast<double>(interval) - rowShift;
        child->setPosition(static_cast<float>(x), static_cast<float>(y));

        if (r == rows - 1) {
            // Once the grid is full, c stops at `columns`, one past the last; the characters
            // placed there are hidden below.
            if (c != columns) {
                ++c;
                r = 0;
            }
        } else {
            ++r;
        }
        if (k > rows * columns)
            child->setVisible(false);
        applySize(child);
    }
    setContentSize({ static_cast<float>(width), static_cast<float>(height) });
    // Must follow the loop, which has just set absolute positions, because centring is relative to
    // them.
    setCenterPosition();
}

void LabelVertical::setViewSize(int height, int width, bool rightward)
{
    setViewSize(height, width, m_vAlign, m_hAlign, rightward);
}

// The view keeps its size, so the grid changes: a height of 60 holds 3 rows at interval 20 but 2
// at 30.
void LabelVertical::setInterval(int interval)
{
    m_interval = interval;
    setViewSize(m_viewHeight, m_viewWidth, m_rightward);
}

void LabelVertical::setCenterPosition()
{
    // Half the span of the whole grid, empty columns included, so alignment shifts survive. Three
    // columns at interval 20 give 20, moving 0, 20, 40 to -20, 0, 20.
    const double dx = (m_columns - 1) * static_cast<double>(m_interval) * 0.5;
    const double dy = (m_rows - 1) * static_cast<double>(m_interval) * 0.5;
    for (engine::Node* child : getChildren()) {
        const engine::Vec2 p = child->getPosition();
        const double x = m_rightward ? p.x - dx : p.x + dx;
        child->setPosition(static_cast<float>(x), static_cast<float>(p.y + dy));
    }
}

// Resizes the characters only; spacing follows m_interval, and the view size stays as it was.
void LabelVertical::setSize(int size)
{
    m_size = size;
    for (engine::Node* child : getChildren())
        applySize(child);
}

void LabelVertical::setFont(const std::string& font)
{
    m_font = font;
    for (engine::Node* child : getChildren())
        applyFont(child);
}

void LabelVertical::setColor(const engine::Color3B& color)
{
    // Remembered for the children that a later setString creates.
    m_color = color;
    NodeCustom::setColor(color);
    for (engine::Node* child : getChildren())
        child->setColor(color);
}

const engine::Color3B& LabelVertical::getColor() const
{
    const auto& children = getChildren();
    // The reference may lead into the first child, which setString destroys, so copy the colour
    // before changing the text.
    return children.empty() ? blackColor : children.front()->getColor();
}

void LabelVertical::setOpacity(std::uint8_t opacity)
{
    setOpacityValue(opacity);
}

void LabelVertical::setOpacityValue(int opacity)
{
    m_opacity = opacity;
    // Only the low eight bits reach the nodes, so the range is 0 to 255; 256 would show as 0.
    NodeCustom::setOpacity(static_cast<std::uint8_t>(opacity & 0xff));
    for (engine::Node* child : getChildren())
        child->setOpacity(static_cast<std::uint8_t>(opacity & 0xff));
}

void LabelVertical::setAnchorPointV(const engine::Vec2& anchor)
{
    for (engine::Node* child : getChildren())
        child->setAnchorPoint(anchor);
}
