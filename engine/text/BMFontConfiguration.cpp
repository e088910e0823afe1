/*
 * Turns the text description of a bitmap font into glyph, kerning and page tables, and keeps one
 * parsed result per resolved path. A request looks in the cache first; on a miss the text is read,
 * split into lines, and each line is sorted by its first word and broken into key=value fields.
 * Page pictures are loaded while parsing, and glyph pages are checked once all lines are in. The
 * page names can also be listed alone, using the same line helpers but loading no picture.
 */
#include "engine/text/BMFontConfiguration.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

#include <sstream>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<BMFontConfiguration>>& loaded()
{
    static std::map<std::string, std::unique_ptr<BMFontConfiguration>> configurations;
    return configurations;
}

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line)
{
    // The search starts at the first space, which skips the line's kind. A quoted value may hold
    // spaces, so file="my font.png" stays whole; without a closing quote it runs to the end of the
    // line. When a key is repeated, the last value wins.
    std::map<std::string, std::string> fields;
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        std::size_t eq = line.find('=', i);
        if (eq == std::string::npos)
            break;
        std::string key = line.substr(i, eq - i);
        std::size_t start = eq + 1;
        std::string value;
        if (start < line.size() && line[start] == '"') {
            std::size_t close = line.find('"', start + 1);
            value = line.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            std::size_t end = line.find(' ', start);
            value = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            i = end;
        }
        fields[key] = value;
    }
    return fields;
}

// Page pictures lie beside the font file.
std::string folderOf(const std::string& fntFile)
{
    auto slash = fntFile.rfind('/');
    return slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
}

// The line's kind ("common", "page", "char"...), with a Windows line end taken off the line.
std::string kindOf(std::string& line)
{
    // Changes the caller's line, so it has to run before fieldsOf, or the carriage return could
    // end up in the last unquoted value.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.substr(0, line.find(' '));
}

// A missing key, text that does not start with a number, and a number too large for int all give
// 0, so callers cannot tell these from a real 0.
int number(const std::map<std::string, std::string>& fields, const char* key)
{
    auto found = fields.find(key);
    if (found == fields.end())
        return 0;
    try {
        return std::stoi(found->second);
    } catch (...) {
        return 0;
    }
}
}

// The cache owns the result, so the pointer holds until purge(). Failures are not stored: the next
// call for the same file reads it again.
const BMFontConfiguration* BMFontConfiguration::forFile(const std::string& fntFile)
{
    std::string path = FileUtils::get().fullPathForFilename(fntFile);
    auto& cache = loaded();
    if (auto found = cache.find(path); found != cache.end())
        return found->second.get();
    auto text = FileUtils::get().getStringFromFile(path);
    if (!text) {
        logMessage(LogPriority::Warn, "engine", "cannot read bitmap font %s", fntFile.c_str());
        return nullptr;
    }
    // The folder comes from the name as given, not the resolved path, so that the pictures are
    // requested under the same names that pagePictures lists.
    auto configuration = parse(*text, folderOf(fntFile));
    if (!configuration) {
        logMessage(LogPriority::Warn, "engine", "bitmap font %s is unusable", fntFile.c_str());
        return nullptr;
    }
    // Taken before the move below, which leaves configuration empty.
    const BMFontConfiguration* result = configuration.get();
    cache[path] = std::move(configuration);
    return result;
}

std::vector<std::string> BMFontConfiguration::pagePictures(const std::string& fntFile)
{
    std::vector<std::string> pictures;
    auto text = FileUtils::get().getStringFromFile(FileUtils::get().fullPathForFilename(fntFile));
    if (!text)
        return pictures;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (kindOf(line) == "page")
            pictures.push_back(folderOf(fntFile) + fieldsOf(line)["file"]);
    }
    return pictures;
}

// Destroys every cached configuration, so pointers from forFile, and glyph pointers taken from
// them, must not be used afterwards.
void BMFontConfiguration::purge()
{
    loaded().clear();
}

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text, const std::string& folder)
{
    auto configuration = std::make_unique<BMFontConfiguration>();
    std::istringstream lines(text);
    std::string line;
    bool sawCommon = false;
    while (std::getline(lines, line)) {
        std::string kind = kindOf(line);
        auto fields = fieldsOf(line);
        if (kind == "common") {
            configuration->lineHeight = number(fields, "lineHeight");
            configuration->base = number(fields, "base");
            sawCommon = true;
        } else if (kind == "page") {
            int id = number(fields, "id");
            // The id becomes an index into pages, so the limit also keeps a stray number from
            // growing the vector beyond 256 entries.
            if (id < 0 || id > 255)
                return nullptr;
            Texture2D* page = TextureCache::get().addImage(folder + fields["file"]);
            if (!page)
                return nullptr;
            // Ids may come in any order or leave holes: pages 0 and 2 alone give a size of 3 with
            // a null entry at 1.
            if (configuration->pages.size() <= static_cast<std::size_t>(id))
                configuration->pages.resize(static_cast<std::size_t>(id) + 1);
            configuration->pages[static_cast<std::size_t>(id)] = page;
        } else if (kind == "char") {
            BMGlyph glyph;
            glyph.x = number(fields, "x");
            glyph.y = number(fields, "y");
            glyph.width = number(fields, "width");
            glyph.height = number(fields, "height");
            glyph.xOffset = number(fields, "xoffset");
            glyph.yOffset = number(fields, "yoffset");
            glyph.xAdvance = number(fields, "xadvance");
            glyph.page = number(fields, "page");
            int id = number(fields, "id");
            if (id >= 0)
                configuration->glyphs[static_cast<char32_t>(id)] = glyph;
        } else if (kind == "kerning") {
            configuration->kernings[{ static_cast<char32_t>(number(fields, "first")),
                static_cast<char32_t>(number(fields, "second")) }] = number(fields, "amount");
        }
    }
    // A font needs a common line and at least one page; glyphs and kernings may be absent.
    if (!sawCommon || configuration->pages.empty())
        return nullptr;
    // Done after the last line because a char line may precede its page line. A glyph on an absent
    // page keeps its metrics and gets page -1, so code that draws has to test for that before
    // indexing pages.
    for (auto& [id, glyph] : configuration->glyphs) {
        if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= configuration->pages.size()
            || !configuration->pages[static_cast<std::size_t>(glyph.page)])
            glyph.page = -1;
    }
    return configuration;
}

const BMGlyph* BMFontConfiguration::glyph(char32_t c) const
{
    auto found = glyphs.find(c);
    return found == glyphs.end() ? nullptr : &found->second;
}

// The pair is ordered: an amount stored for 65 then 86 is not found for 86 then 65, which gives 0.
int BMFontConfiguration::kerning(char32_t left, char32_t right) const
{
    auto found = kernings.find({ left, right });
    return found == kernings.end() ? 0 : found->second;
}

} // namespace engine
