/*
 * Checks that the bitmap fonts named in the resource inventory can show the text the screens may
 * give them. Catalogue entries are flattened to strings, decoded to code points and added to
 * printable ASCII; every font file then becomes one instance of the parameterised tests, which
 * look up the glyphs of that set and measure real labels. The inventory supplies both the font
 * list and the entry names, so a new font is covered by listing it, while a new entry also needs a
 * row in the name table here.
 */
#include "ResourceFixture.h"

#include "engine/text/LabelBMFont.h"
#include "engine/text/Utf8Codec.h"
#include "text/TextCatalogue.h"

#include <map>

namespace {

template<std::size_t N>
std::vector<std::string> textsOf(const std::array<const char*, N>& texts)
{
    return { texts.begin(), texts.end() };
}

// Joins the rows one after another, so nothing records which row a text came from. That is enough
// here, because a font must hold the characters of them all.
template<std::size_t N>
std::vector<std::string> textsOf(const text::LangMembers<N>& rows)
{
    std::vector<std::string> all;
    for (const auto& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

// The catalogue entries by the names the inventory uses for them.
const std::map<std::string, std::vector<std::string>>& entriesByName()
{
    const text::TextCatalogue& c = text::catalogue();
    // Built on the first call and kept for the rest of the run, so the returned reference and
    // iterators into the map stay valid between calls.
    static const std::map<std::string, std::vector<std::string>> entries = {
        { "yearSuffix", textsOf(c.yearSuffix) },
        { "daySuffix", textsOf(c.daySuffix) },
        { "dayCountWord", textsOf(c.dayCountWord) },
        { "hourSuffix", textsOf(c.hourSuffix) },
        { "minuteSuffix", textsOf(c.minuteSuffix) },
        { "recordingLabel", textsOf(c.recordingLabel) },
        { "listTitle", textsOf(c.listTitle) },
        { "kindNames", textsOf(c.kindNames) },
        { "amPm", textsOf(c.amPm) },
        { "repeatWords", textsOf(c.repeatWords) },
        { "durationUnits", textsOf(c.durationUnits) },
        { "monthNames", textsOf(c.monthNames) },
        { "weekdayNames", textsOf(c.weekdayNames) },
    };
    return entries;
}

// Everything a bitmap-font label of the screens can be given: printable ASCII
// (numbers, times, dates) and the catalogue texts the inventory names.
std::u32string shownCharacters()
{
    std::u32string all;
    // Stops before 0x7F, the DEL control character, which leaves the 95 characters from the space
    // to '~'.
    for (char32_t c = 0x20; c < 0x7F; ++c)
        all += c;
    for (const auto& name : inventory()["bitmapFonts"]["entries"]) {
        auto entry = entriesByName().find(name.get<std::string>());
        // ASSERT_NE cannot stand here, since a fatal assertion needs a function returning void.
        // The failure is recorded and the check below skips the name, so end() is not
        // dereferenced.
        EXPECT_NE(entry, entriesByName().end()) << "the test does not know the catalogue entry " << name;
        if (entry == entriesByName().end())
            continue;
        for (const std::string& text : entry->second)
            all += engine::utf8::decode(text);
    }
    return all;
}

// ValuesIn calls this while the tests are being registered, before a fixture object exists, so
// inventory() has to work without one.
std::vector<std::string> fontFiles()
{
    std::vector<std::string> files;
    for (const auto& [file, options] : inventory()["bitmapFonts"]["fonts"].items())
        files.push_back(file);
    return files;
}

class BitmapFontTest : public ResourceFixture, public ::testing::WithParamInterface<std::string> { };

TEST_P(BitmapFontTest, HoldsEveryCharacterTheScreensShowInIt)
{
    const engine::BMFontConfiguration* font = engine::BMFontConfiguration::forFile(GetParam());
    ASSERT_NE(font, nullptr) << GetParam() << "\n" << logText();
    // The bounds below are taken from page 0 alone, which is why a second page fails here and each
    // glyph must name page 0.
    ASSERT_EQ(font->pages.size(), 1u);
    const int pageWidth = font->pages[0]->getPixelsWide();
    const int pageHeight = font->pages[0]->getPixelsHigh();
    EXPECT_GT(font->lineHeight, 0);
    EXPECT_GT(font->base, 0);
    EXPECT_LE(font->base, font->lineHeight);
    for (char32_t c : shownCharacters()) {
        if (c == U'\n') // "Last\nday" breaks the line
            continue;
        const engine::BMGlyph* glyph = font->glyph(c);
        ASSERT_NE(glyph, nullptr) << GetParam() << " lacks U+" << std::hex << std::uppercase << unsigned(c) << " '"
                                  << engine::utf8::encode(std::u32string(1, c)) << "'";
        EXPECT_GT(glyph->xAdvance, 0) << unsigned(c);
        EXPECT_EQ(glyph->page, 0) << unsigned(c);
        // A glyph may touch the page's edge: x 500 with width 12 ends at 512 and fits a page 512
        // wide.
        EXPECT_LE(glyph->x + glyph->width, pageWidth) << unsigned(c);
        EXPECT_LE(glyph->y + glyph->height, pageHeight) << unsigned(c);
        // A space draws nothing, so its rectangle may be empty, but it still has to advance the
        // pen.
        if (c != U' ') {
            EXPECT_GT(glyph->width, 0) << unsigned(c);
            EXPECT_GT(glyph->height, 0) << unsigned(c);
        }
    }
}

// A label of a picker row, a list time and a Japanese weekday measures from the glyphs.
TEST_P(BitmapFontTest, LabelsMeasureFromItsGlyphs)
{
    struct Case {
        const char* text;
        int lines;
    };
    // With a line height of 40, "Last\nday" must measure 80 high and the others 40.
    for (const Case& c : { Case { "2016年", 1 }, Case { "   :05", 1 }, Case { "Last\nday", 2 }, Case { "12:07", 1 } }) {
        engine::RefPtr<engine::LabelBMFont> label(engine::LabelBMFont::create(c.text, GetParam()));
        ASSERT_TRUE(label) << c.text;
        const engine::BMFontConfiguration* font = engine::BMFontConfiguration::forFile(GetParam());
        ASSERT_NE(font, nullptr);
        EXPECT_GT(label->getContentSize().width, 0) << c.text;
        EXPECT_FLOAT_EQ(label->getContentSize().height, float(font->lineHeight * c.lines)) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, BitmapFontTest, ::testing::ValuesIn(fontFiles()),
    [](const ::testing::TestParamInfo<std::string>& info) {
        // Keeps what lies between the last '/' and the first dot, so "fonts/abc.fnt" becomes
        // "abc". Without a '/', npos + 1 wraps to 0 and the whole name is used. Two fonts with the
        // same stem would give duplicate test names, which GoogleTest rejects.
        std::string name = info.param.substr(info.param.rfind('/') + 1);
        return name.substr(0, name.find('.'));
    });

} // namespace

namespace {

// The bitmap fonts are renderings of the shipped TrueType font and carry its licence beside them.
TEST_F(ResourceFixture, BitmapFontsCarryTheLicenceOfTheFontTheyAreRenderedFrom)
{
    const std::string licence = inventory()["bitmapFonts"]["licence"].get<std::string>();
    auto text = engine::FileUtils::get().getStringFromFile(engine::FileUtils::get().fullPathForFilename(licence));
    ASSERT_TRUE(text) << licence;
    EXPECT_NE(text->find("GodoM.ttf"), std::string::npos);
    EXPECT_NE(text->find("SIL Open Font License"), std::string::npos);
    // The licence text must mention each font by its bare file name, so adding a font to the
    // inventory means adding it there too.
    for (const auto& [file, options] : inventory()["bitmapFonts"]["fonts"].items())
        EXPECT_NE(text->find(file.substr(file.rfind('/') + 1)), std::string::npos) << file;
}

} // namespace
