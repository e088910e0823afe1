/*
 * Reads sprite sheets from XML property lists and keeps their frames in one map by name. Loading
 * parses the list, finds or accepts the sheet's texture, builds the frames in a local map and
 * merges them at the end, so a failure on the way leaves the cache untouched. A separate set of
 * sheet paths lets a repeated load return early. The small lookup helpers return empty nodes for
 * missing keys, which read as empty text, so optional values need no checks of their own.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <vector>

namespace engine {

namespace {
// "{{1,2},{3,4}}" → 1 2 3 4; "{5,-6}" → 5 -6.
std::vector<float> numbersIn(const char* text)
{
    std::vector<float> numbers;
    const char* p = text;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            // A lone sign or dot starts no number and strtof consumes nothing; without this step
            // the loop would never move on.
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

// The value element that follows <key>name</key> inside a <dict>.
pugi::xml_node valueFor(const pugi::xml_node& dict, const char* name)
{
    // A property list holds keys and values as alternating siblings, so the loop steps from key to
    // key and the value is the node right after the match.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string_view(key.text().get()) == name)
            return key.next_sibling();
    }
    return {};
}

pugi::xml_node firstOf(const pugi::xml_node& dict, std::initializer_list<const char*> names)
{
    // The order of the names is their priority: when an entry has both spellings, the first one
    // listed wins.
    for (const char* name : names) {
        if (pugi::xml_node value = valueFor(dict, name))
            return value;
    }
    return {};
}

std::string folderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly: "ui/a.plist" gives "ui/",
    // and a bare "a.plist" gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

pugi::xml_node sheetRoot(const pugi::xml_document& document)
{
    pugi::xml_node root = document.child("plist").child("dict");
    // Accepts a document whose top element is the dict itself, without a surrounding plist
    // element.
    return root ? root : document.child("dict");
}

// The metadata's textureFileName beside the plist, else the plist's own name as a PNG.
std::string picturePathIn(const pugi::xml_node& root, const std::string& plistPath)
{
    std::string pictureName;
    if (pugi::xml_node metadata = valueFor(root, "metadata"))
        pictureName = valueFor(metadata, "textureFileName").text().get();
    // Without metadata, "ui/sheet.plist" leads to "ui/sheet.png".
    if (pictureName.empty())
        return plistPath.substr(0, plistPath.rfind('.')) + ".png";
    return folderOf(plistPath) + pictureName;
}
}

std::string SpriteFrameCache::pictureOf(const std::string& plistPath)
{
    pugi::xml_document document;
    auto text = FileUtils::get().getStringFromFile(FileUtils::get().fullPathForFilename(plistPath));
    // A failed parse can leave part of a tree behind. Resetting it makes the lookup fall back to
    // the name derived from the plist, as it does when the file cannot be read.
    if (text && !document.load_buffer(text->data(), text->size()))
        document.reset();
    return picturePathIn(sheetRoot(document), plistPath);
}

SpriteFrameCache& SpriteFrameCache::get()
{
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath)
{
    if (m_loadedSheets.count(plistPath))
        return true;
    return load(plistPath, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture)
{
    // The set of loaded sheets is not consulted here, so frames already cached for this sheet are
    // replaced by ones over the given texture.
    return texture && load(plistPath, texture);
}

bool SpriteFrameCache::load(const std::string& plistPath, Texture2D* texture)
{
    auto text = FileUtils::get().getStringFromFile(FileUtils::get().fullPathForFilename(plistPath));
    if (!text) {
        logMessage(LogPriority::Warn, "engine", "cannot read sprite sheet %s", plistPath.c_str());
        return false;
    }
    pugi::xml_document document;
    if (!document.load_buffer(text->data(), text->size())) {
        logMessage(LogPriority::Warn, "engine", "sprite sheet %s is not a property list", plistPath.c_str());
        return false;
    }
    pugi::xml_node root = sheetRoot(document);
    pugi::xml_node frames = valueFor(root, "frames");
    // The entries are walked as key and value pairs below, so any other element type is refused.
    if (!frames || std::string_view(frames.name()) != "dict") {
        logMessage(LogPriority::Warn, "engine", "sprite sheet %s has no frames", plistPath.c_str());
        return false;
    }

    if (!texture) {
        const std::string picturePath = picturePathIn(root, plistPath);
        texture = TextureCache::get().addImage(picturePath);
        if (!texture) {
            logMessage(LogPriority::Warn, "engine", "sprite sheet %s: cannot read its picture %s", plistPath.c_str(),
                picturePath.c_str());
            return false;
        }
    }

    // If a key occurs twice in the sheet, the later entry replaces the earlier one.
    std::map<std::string, RefPtr<SpriteFrame>> loaded;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node entry = key.next_sibling();
        if (std::string_view(entry.name()) != "dict")
            continue;
        std::vector<float> rect = numbersIn(firstOf(entry, { "frame", "textureRect" }).text().get());
        // An entry without exactly four numbers, or with a negative size, is skipped while the
        // rest of the sheet still loads. "{{2,3},{40,20}}" passes and gives a part 40 by 20 at 2,
        // 3.
        if (rect.size() != 4 || rect[2] < 0 || rect[3] < 0)
            continue;
        std::vector<float> offset = numbersIn(firstOf(entry, { "offset", "spriteOffset" }).text().get());
        std::vector<float> source = numbersIn(firstOf(entry, { "sourceSize", "spriteSourceSize" }).text().get());
        // Booleans in a property list are the elements <true/> and <false/>, so the element's name
        // is compared, not its text. A missing key counts as not rotated.
        bool rotated = std::string_view(firstOf(entry, { "rotated", "textureRotated" }).name()) == "true";
        Rect frameRect(rect[0], rect[1], rect[2], rect[3]);
        Vec2 frameOffset = offset.size() == 2 ? Vec2(offset[0], offset[1]) : Vec2();
        Size original = source.size() == 2 ? Size(source[0], source[1]) : frameRect.size;
        loaded[key.text().get()] = SpriteFrame::createWithTexture(texture, frameRect, rotated, frameOffset, original);
    }
    // Frames of the same name from other sheets are replaced. Sprites showing an old frame keep it
    // alive through their own reference.
    for (auto& [name, frame] : loaded)
        m_frames[name] = frame;
    m_loadedSheets.insert(plistPath);
    return true;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    auto found = m_frames.find(name);
    // The cache keeps its reference; a caller that needs the frame after its removal must hold one
    // too.
    return found == m_frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame)
        m_frames[name] = frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    m_frames.clear();
    // The sheet paths must go together with the frames, or a later load by path would report
    // success without adding anything.
    m_loadedSheets.clear();
}

} // namespace engine
