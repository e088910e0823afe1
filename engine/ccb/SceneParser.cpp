/*
 * Builds a node tree and its animation data from the JSON text of a scene file. The timelines are
 * read first, because the nodes' animations refer to them by name; then the nodes are made depth
 * first, each created by type, given its common fields, entered in the animation manager and
 * filled with children. Structural errors go through fail, which keeps the first message, and come
 * back as false or null up to parse. Unknown fields and missing pictures are only logged. A nested
 * scene file gets its own reader and manager, while the depth counts carry on across files.
 */
#include "engine/ccb/SceneParser.h"

#include "engine/ccb/AssetLookup.h"
#include "engine/ccb/SceneReader.h"
#include "engine/platform/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontFace.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
using Json = SceneParser::Json;

constexpr const char* formatName = "zarvid-scene";
constexpr int formatVersion = 1;
// Deeper nesting than any real layout needs; it stops a file that includes itself.
constexpr int maxNesting = 8;
constexpr float defaultFontSize = 12;

// Accepts whole and fractional numbers alike and refuses non-finite ones. On failure out keeps its
// value, which lets callers preset a default or try another shape next, as the scale fields do.
bool asFloat(const Json& v, float& out)
{
    if (!v.is_number())
        return false;
    const double d = v.get<double>();
    if (!std::isfinite(d))
        return false;
    out = static_cast<float>(d);
    return true;
}

bool asInt(const Json& v, int& out)
{
    if (v.is_number_integer()) {
        // The range is checked in the wider type before narrowing, so 3000000000 is refused
        // instead of wrapping to a negative int. A number written as 2.0 is not an integer to the
        // JSON library and is refused as well.
        const auto i = v.get<long long>();
        if (i < INT_MIN || i > INT_MAX)
            return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

bool asPair(const Json& v, float& a, float& b)
{
    // The first number may already be stored when the second one fails, so callers must not use
    // the pair after a false result.
    return v.is_array() && v.size() == 2 && asFloat(v[0], a) && asFloat(v[1], b);
}

bool asColor(const Json& v, Color3B& out)
{
    if (!v.is_array() || v.size() != 3)
        return false;
    // The parts are collected as ints first, so 256 is refused rather than wrapped to 0, and out
    // changes only when all three are good.
    int c[3];
    for (int i = 0; i < 3; ++i) {
        if (!asInt(v[i], c[i]) || c[i] < 0 || c[i] > 255)
            return false;
    }
    out = { static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]) };
    return true;
}

// How deep arrays and objects lie within one another, counted on the text so that nothing deeper than
// `limit` is ever built; brackets inside strings do not count. Stops at the first level past `limit`.
int nestingDepth(const std::string& text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string and let
            // later brackets count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // deepest keeps the peak while depth falls again at closing brackets: [[1],[2]]
            // reaches 2 twice and gives 2.
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Surplus closing brackets are ignored here so that the depth cannot go negative;
            // Json::parse reports them afterwards.
            --depth;
        }
    }
    return deepest;
}

const char* typeName(const Json& v)
{
    return v.type_name();
}

// Names are matched exactly, in lower case. An unknown name leaves out untouched and the caller
// reports it.
bool horizontalAlignment(const std::string& name, TextHAlignment& out)
{
    if (name == "left")
        out = TextHAlignment::Left;
    else if (name == "center")
        out = TextHAlignment::Center;
    else if (name == "right")
        out = TextHAlignment::Right;
    else
        return false;
    return true;
}

bool verticalAlignment(const std::string& name, TextVAlignment& out)
{
    if (name == "top")
        out = TextVAlignment::Top;
    else if (name == "center")
        out = TextVAlignment::Center;
    else if (name == "bottom")
        out = TextVAlignment::Bottom;
    else
        return false;
    return true;
}
}

// The node depth continues from the reader's instead of starting at 0. A nested file that stands
// for a node at depth 5 starts from 4, so its root is counted at 5 again and the limit covers the
// whole combined tree.
SceneParser::SceneParser(SceneReader& reader, AnimationManager& manager, std::string fileName)
    : m_reader(reader)
    , m_manager(manager)
    , m_fileName(std::move(fileName))
    , m_nodeDepth(reader.m_nodeDepth)
{
}

// Keeps the first message, which comes from the place nearest the fault; callers further up may
// fail again without hiding it. Returning false lets a reader method record the error and give up
// in one statement.
bool SceneParser::fail(const std::string& where, const std::string& what)
{
    if (m_error.empty())
        m_error = "scene file '" + m_fileName + "'" + (where.empty() ? "" : " at " + where) + ": " + what;
    return false;
}

std::string SceneParser::assetPath(const std::string& name) const
{
    // The root path is joined as it is, with no separator added: "ccb/" and "a.fnt" give
    // "ccb/a.fnt". Absolute paths and empty names pass through unchanged.
    if (name.empty() || name.front() == '/')
        return name;
    return m_reader.m_options.rootPath + name;
}

// Returns the root, or null with m_error set. A failure does not undo what was already entered in
// the manager, so timelines and node entries read before it remain there.
Node* SceneParser::parse(const std::string& text)
{
    if (nestingDepth(text, SceneReader::maxJsonDepth) > SceneReader::maxJsonDepth) {
        fail("", "arrays and objects nest deeper than " + std::to_string(SceneReader::maxJsonDepth) + " levels");
        return nullptr;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        fail("", std::string("not valid JSON (") + e.what() + ")");
        return nullptr;
    }
    try {
        if (!readDocument(doc))
            return nullptr;
        return m_manager.getRootNode();
    } catch (const Json::exception& e) {
        // The field readers check every shape first; this only catches what they missed.
        fail("", std::string("unexpected value (") + e.what() + ")");
        return nullptr;
    }
}

bool SceneParser::readDocument(const Json& doc)
{
    if (!doc.is_object())
        return fail("", "the file must hold one JSON object");
    // The presets make both fields optional: a file without them is taken as the current format
    // and version.
    std::string format = formatName;
    int version = formatVersion;
    if (!text(doc, "format", format, "") || !integer(doc, "version", version, ""))
        return false;
    if (format != formatName)
        return fail("", "\"format\" is '" + format + "', not '" + formatName + "'");
    if (version < 1 || version > formatVersion)
        return fail("",
            "version " + std::to_string(version) + " is not supported (this reader reads version " + std::to_string(formatVersion)
                + ")");
    // An unknown field is a warning, not an error, so the file still loads and a misspelt name can
    // be found in the log.
    for (const auto& [key, value] : doc.items()) {
        if (key != "format" && key != "version" && key != "timelines" && key != "autoPlay" && key != "root" && key != "comment")
            logMessage(LogPriority::Warn, "SceneReader", "scene file '%s': unknown top-level field \"%s\" ignored",
                m_fileName.c_str(), key.c_str());
    }
    // Must come before the root is read: readAnimations looks up its timelines in the manager and
    // fails on a name that is not there yet.
    if (!readTimelines(doc))
        return false;
    auto root = doc.find("root");
    if (root == doc.end() || !root->is_object())
        return fail("", "\"root\" must be a node object");
    Node* node = readNode(*root, "root", true);
    if (!node)
        return false;
    return true;
}

// Works in two passes. The first adds the timelines and remembers their "next" references; the
// second resolves these once all names and ids are known, so a timeline may chain to one further
// down the list.
bool SceneParser::readTimelines(const Json& doc)
{
    auto list = doc.find("timelines");
    // The pointers refer into doc, which stays unchanged until they have been resolved.
    std::vector<std::pair<int, const Json*>> chains;
    if (list != doc.end()) {
        if (!list->is_array())
            return fail("", "\"timelines\" must be an array");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = "timelines[" + std::to_string(i) + "]";
            if (!entry.is_object())
                return fail(where, "a timeline must be an object");
            Timeline timeline;
            // The array index is the default id and can clash with a written one: if the first
            // entry has id 1 and the second has none, both are 1 and the second is refused below.
            timeline.id = static_cast<int>(i);
            if (!text(entry, "name", timeline.name, where) || !integer(entry, "id", timeline.id, where)
                || !number(entry, "duration", timeline.duration, where))
                return false;
            if (timeline.name.empty())
                return fail(where, "a timeline needs a non-empty \"name\"");
            // Negative numbers are reserved, as the manager uses -1 for no timeline.
            if (timeline.id < 0)
                return fail(where, "\"id\" must not be negative");
            if (timeline.duration < 0)
                return fail(where, "\"duration\" must not be negative");
            if (!m_manager.addTimeline(timeline))
                return fail(where,
                    "the name '" + timeline.name + "' or the id " + std::to_string(timeline.id) + " is used by another timeline");
            if (auto next = entry.find("next"); next != entry.end())
                chains.emplace_back(timeline.id, &*next);
        }
    }
    // A timeline is named by its "name" or its "id".
    auto resolve = [this](const Json& ref, int& id) {
        // A string is looked up as a name only and a number as an id only, so the string "2" does
        // not find the timeline with id 2.
        if (ref.is_string()) {
            const Timeline* t = m_manager.timelineNamed(ref.get<std::string>());
            id = t ? t->id : -1;
            return t != nullptr;
        }
        int number = -1;
        if (!asInt(ref, number) || !m_manager.timelineById(number))
            return false;
        id = number;
        return true;
    };
    for (const auto& [owner, ref] : chains) {
        int id = -1;
        if (!resolve(*ref, id))
            return fail("timelines", "\"next\" of timeline " + std::to_string(owner) + " names no timeline of the file");
        // A timeline may name itself here; it then starts again each time it completes.
        m_manager.setChainedTimeline(owner, id);
    }
    // A null autoPlay means the same as leaving it out, while a null "next" is refused by resolve.
    if (auto autoPlay = doc.find("autoPlay"); autoPlay != doc.end() && !autoPlay->is_null()) {
        int id = -1;
        if (!resolve(*autoPlay, id))
            return fail("", "\"autoPlay\" names no timeline of the file");
        // Only the number is recorded; nothing is played while the file is being parsed.
        m_manager.setAutoPlayTimelineId(id);
    }
    return true;
}

// Reads one node with its whole subtree. The order is fixed: the node must exist before its fields
// are set, and the fields must be set before readAnimations takes base values from it. Null means
// that an error is recorded, and it ends the parse at every level above.
Node* SceneParser::readNode(const Json& json, const std::string& where, bool isRoot)
{
    // Counts this node for as long as the call lasts. The destructor takes it off again on each of
    // the many early returns, so siblings do not add to one another's depth.
    struct Level {
        int& depth;
        explicit Level(int& d)
            : depth(++d)
        {
        }
        ~Level() { --depth; }
    } level(m_nodeDepth);
    if (m_nodeDepth > SceneReader::maxNodeDepth) {
        fail(where, "nodes nest deeper than " + std::to_string(SceneReader::maxNodeDepth) + " levels");
        return nullptr;
    }
    if (!json.is_object()) {
        fail(where, "a node must be an object");
        return nullptr;
    }
    std::string type = "Node";
    if (!text(json, "type", type, where))
        return nullptr;
    if (isRoot && type == "SceneFile") {
        fail(where, "the root cannot be a nested scene file");
        return nullptr;
    }
    std::string frameName;
    Node* node = createNode(type, json, where, frameName);
    if (!node)
        return nullptr;
    // Must come before readAnimations: the manager compares the node with its root to decide
    // whether to hold a strong reference, and holding the root would make a cycle.
    if (isRoot)
        m_manager.setRootNode(node);
    if (!applyCommon(node, json, where) || !readAnimations(node, json, where, frameName))
        return nullptr;
    auto children = json.find("children");
    if (children != json.end()) {
        if (!children->is_array()) {
            fail(where, "\"children\" must be an array");
            return nullptr;
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            const Json& childJson = (*children)[i];
            std::string childWhere = where + ".children[" + std::to_string(i) + "]";
            // The tag is added to help find the node in a large file, as in "root.children[2](tag
            // 7)". A tag of the wrong type is passed over here and reported by applyCommon.
            if (childJson.is_object()) {
                if (auto tag = childJson.find("tag"); tag != childJson.end() && tag->is_number_integer())
                    childWhere += "(tag " + std::to_string(tag->get<long long>()) + ")";
            }
            Node* child = readNode(childJson, childWhere, false);
            if (!child)
                return nullptr;
            node->addChild(child);
        }
    }
    return node;
}

// Reads the fields that all node types share. Everything is read and checked before the first
// setter runs, so a bad field leaves the node as createNode made it.
bool SceneParser::applyCommon(Node* node, const Json& json, const std::string& where)
{
    // The presets come from the node itself, so an absent field keeps the type's own default. For
    // a nested scene file they are the values its root was given there, which fields on the outer
    // node then override.
    int tag = node->getTag();
    int z = node->getZOrder();
    Vec2 position = node->getPosition();
    Vec2 anchor = node->getAnchorPoint();
    Size contentSize = node->getContentSize();
    float rotation = node->getRotation();
    bool visible = node->isVisible();
    float opacity = node->getOpacity();
    Color3B tint = node->getColor();
    bool ignoreAnchor = node->isIgnoreAnchorPointForPosition();
    bool cascadeOpacity = node->isCascadeOpacityEnabled();
    if (!integer(json, "tag", tag, where) || !integer(json, "z", z, where) || !point(json, "position", position, where)
        || !point(json, "anchor", anchor, where) || !size(json, "size", contentSize, where)
        || !number(json, "rotation", rotation, where) || !boolean(json, "visible", visible, where)
        || !number(json, "opacity", opacity, where) || !color(json, "color", tint, where)
        || !boolean(json, "ignoreAnchor", ignoreAnchor, where) || !boolean(json, "cascadeOpacity", cascadeOpacity, where))
        return false;
    if (opacity < 0 || opacity > 255)
        return fail(where, "\"opacity\" must lie in 0..255");
    float scaleX = node->getScaleX();
    float scaleY = node->getScaleY();
    if (auto scale = json.find("scale"); scale != json.end()) {
        // One number scales both axes: 2 gives (2, 2), while [2, 1] sets them apart.
        if (asFloat(*scale, scaleX))
            scaleY = scaleX;
        else if (!asPair(*scale, scaleX, scaleY))
            return fail(where, "\"scale\" must be a number or [x, y]");
    }
    node->setTag(tag);
    node->setZOrder(z);
    node->ignoreAnchorPointForPosition(ignoreAnchor);
    // Unlike the other fields, the size is not written back when absent, so a node keeps the size
    // it worked out for itself.
    if (json.contains("size"))
        node->setContentSize(contentSize);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    node->setRotation(rotation);
    node->setVisible(visible);
    // Opacity may be fractional in the file and is rounded to the nearest step, 127.5 to 128. The
    // range check above makes the cast fit.
    node->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
    node->setColor(tint);
    node->setCascadeOpacityEnabled(cascadeOpacity);
    return true;
}

// Fills the node's entry in the manager: keyframe lists per timeline, the set of properties
// animated in any of them, and one base value for each where there is one. runTimeline walks that
// set and uses the base values for properties the chosen timeline does not animate.
bool SceneParser::readAnimations(Node* node, const Json& json, const std::string& where, const std::string& frameName)
{
    auto animations = json.find("animations");
    if (animations == json.end())
        return true;
    if (!animations->is_object())
        return fail(where, "\"animations\" must be an object keyed by timeline name");
    // An empty object makes no entry, so runs do not visit the node at all.
    if (animations->empty())
        return true;
    // The reference is valid only until another node gets an entry. That holds here because the
    // children are read after this method has returned.
    AnimatedNode& entry = m_manager.animatedNodeFor(node);
    for (const auto& [timelineName, properties] : animations->items()) {
        const std::string timelineWhere = where + ".animations." + timelineName;
        const Timeline* timeline = m_manager.timelineNamed(timelineName);
        if (!timeline)
            return fail(timelineWhere, "the file has no timeline named '" + timelineName + "'");
        if (!properties.is_object())
            return fail(timelineWhere, "a timeline's animations must be an object keyed by property");
        auto& list = entry.timelines[timeline->id];
        for (const auto& [name, keyframes] : properties.items()) {
            const std::string propertyWhere = timelineWhere + "." + name;
            const PropertyKind kind = propertyKindForName(name);
            if (kind == PropertyKind::Unknown)
                return fail(propertyWhere, "'" + name + "' is not an animatable property");
            if (kind == PropertyKind::Frame && !dynamic_cast<Sprite*>(node))
                return fail(propertyWhere, "only sprites can animate their frame");
            AnimatedProperty property;
            if (!readKeyframes(node, kind, keyframes, propertyWhere, property))
                return false;
            property.name = name;
            property.kind = kind;
            list.push_back(std::move(property));
            // Each kind is entered once, however many timelines animate it. With position in one
            // timeline and both position and opacity in another, the set is position and opacity.
            if (std::find(entry.properties.begin(), entry.properties.end(), kind) == entry.properties.end())
                entry.properties.push_back(kind);
        }
        // The lookup by id above created the list, so a timeline without properties has to be
        // taken out again.
        if (list.empty())
            entry.timelines.erase(timeline->id);
    }
    // The values as read are what a timeline that leaves a property alone puts back.
    for (PropertyKind kind : entry.properties) {
        // The frame's base value is found through the stored name that createSprite handed back,
        // not read from the node. A sprite made from a texture has no such name and so no base
        // frame.
        if (kind == PropertyKind::Frame) {
            // An empty frame name gives no frame and no base value.
            if (!frameName.empty())
                entry.baseValues.emplace_back(kind,
                    RefPtr<SpriteFrame>(lookupSpriteFrame(m_reader.m_options.assetMode, frameName)));
            continue;
        }
        entry.baseValues.emplace_back(kind, readNodeProperty(node, kind));
    }
    return true;
}

bool SceneParser::readKeyframes(Node* node, PropertyKind kind, const Json& list, const std::string& where, AnimatedProperty& out)
{
    if (!list.is_array() || list.empty())
        return fail(where, "keyframes must be a non-empty array");
    float previous = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const std::string keyWhere = where + "[" + std::to_string(i) + "]";
        if (!item.is_object())
            return fail(keyWhere, "a keyframe must be an object");
        Keyframe key;
        // When "time" is present but wrong, number has already recorded the reason; a message is
        // needed here only when it is absent.
        if (!item.contains("time") || !number(item, "time", key.time, keyWhere))
            return item.contains("time") ? false : fail(keyWhere, "a keyframe needs a \"time\"");
        // Equal times are allowed and give a step of no length: with keyframes at 0, 1 and 1 s the
        // value jumps at 1 s. Going back is refused because playback takes the list as being in
        // time order.
        if (key.time < 0 || (i > 0 && key.time < previous))
            return fail(keyWhere, "keyframe times must not be negative and must not go back");
        previous = key.time;
        auto value = item.find("value");
        if (value == item.end())
            return fail(keyWhere, "a keyframe needs a \"value\"");
        if (!readValue(node, kind, *value, keyWhere, key.value))
            return false;
        // Without an easing the keyframe stays linear. The easing belongs to the step that starts
        // here, so on the last keyframe it has no effect in forward play.
        if (auto easing = item.find("easing"); easing != item.end()) {
            if (!readEasing(*easing, keyWhere, key.easing))
                return false;
        }
        out.keyframes.push_back(std::move(key));
    }
    return true;
}

// Stores the value in the variant type that belongs to the kind. This type has to agree with what
// readNodeProperty gives for the same kind, since the manager compares the types before it tweens
// from the current value.
bool SceneParser::readValue(Node* node, PropertyKind kind, const Json& value, const std::string& where, PropertyValue& out)
{
    switch (kind) {
    case PropertyKind::Position: {
        Vec2 p;
        if (!asPair(value, p.x, p.y))
            return fail(where, "a position value must be [x, y]");
        out = p;
        return true;
    }
    case PropertyKind::Scale: {
        Vec2 s;
        if (asFloat(value, s.x))
            s.y = s.x;
        else if (!asPair(value, s.x, s.y))
            return fail(where, "a scale value must be a number or [x, y]");
        out = s;
        return true;
    }
    case PropertyKind::Rotation: {
        float degrees = 0;
        if (!asFloat(value, degrees))
            return fail(where, "a rotation value must be a number of degrees");
        out = degrees;
        return true;
    }
    case PropertyKind::Opacity: {
        float opacity = 0;
        if (!asFloat(value, opacity) || opacity < 0 || opacity > 255)
            return fail(where, "an opacity value must be a number in 0..255");
        out = opacity;
        return true;
    }
    case PropertyKind::Color: {
        Color3B c;
        if (!asColor(value, c))
            return fail(where, "a color value must be [r, g, b] with integers in 0..255");
        out = c;
        return true;
    }
    case PropertyKind::Visible:
        if (!value.is_boolean())
            return fail(where, "a visible value must be true or false");
        out = value.get<bool>();
        return true;
    case PropertyKind::Frame:
        if (!value.is_string())
            return fail(where, "a frame value must be a stored frame name");
        // A name the cache lacks is logged and stored as a null frame, so the keyframe keeps its
        // place and the file still loads.
        out = RefPtr<SpriteFrame>(lookupSpriteFrame(m_reader.m_options.assetMode, value.get<std::string>()));
        return true;
    case PropertyKind::Unknown:
        break;
    }
    (void)node;
    // Reached for Unknown, which readAnimations has already refused, and for a number outside the
    // enum.
    return fail(where, "not an animatable property");
}

// A plain name leaves the rate at 0, which easedAction replaces by the kind's default. An object
// can give its own rate: {"type": "easeIn", "rate": 3} uses 3, and a rate of 0 asks for the
// default again.
bool SceneParser::readEasing(const Json& value, const std::string& where, KeyframeEasing& out)
{
    std::string name;
    if (value.is_string()) {
        name = value.get<std::string>();
    } else if (value.is_object()) {
        if (!text(value, "type", name, where) || !number(value, "rate", out.rate, where))
            return false;
        if (out.rate < 0)
            return fail(where, "an easing \"rate\" must not be negative");
    } else {
        return fail(where, "\"easing\" must be a name or {\"type\": name, \"rate\": number}");
    }
    if (!easingKindForName(name, out.kind))
        return fail(where, "unknown easing '" + name + "'");
    return true;
}

// A field is known if it is common to all nodes or listed by the caller for its type. A new field
// must be added to one of these lists as well as read, or it will work and still be reported as
// ignored.
void SceneParser::warnUnknownKeys(const Json& json, const std::string& where, std::initializer_list<const char*> typeKeys)
{
    static constexpr const char* commonKeys[] = { "type", "name", "comment", "tag", "z", "position", "anchor", "size", "scale",
        "rotation", "visible", "opacity", "color", "ignoreAnchor", "cascadeOpacity", "children", "animations" };
    for (const auto& [key, value] : json.items()) {
        bool known = std::find(std::begin(commonKeys), std::end(commonKeys), key) != std::end(commonKeys);
        for (const char* typeKey : typeKeys)
            known = known || key == typeKey;
        if (!known)
            logMessage(LogPriority::Warn, "SceneReader", "scene file '%s' at %s: unknown field \"%s\" ignored",
                m_fileName.c_str(), where.c_str(), key.c_str());
    }
}

// The field readers from here on share one contract. An absent key succeeds and leaves out as the
// caller preset it, a key of the wrong type records an error and returns false, and a null counts
// as the wrong type. Callers therefore set defaults first and chain the calls with ||, stopping at
// the first failure.
bool SceneParser::number(const Json& json, const char* key, float& out, const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return true;
    if (!asFloat(*it, out))
        return fail(where, std::string("\"") + key + "\" must be a number, not " + typeName(*it));
    return true;
}

bool SceneParser::integer(const Json& json, const char* key, int& out, const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return true;
    if (!asInt(*it, out))
        return fail(where, std::string("\"") + key + "\" must be a whole number");
    return true;
}

bool SceneParser::boolean(const Json& json, const char* key, bool& out, const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return true;
    if (!it->is_boolean())
        return fail(where, std::string("\"") + key + "\" must be true or false");
    out = it->get<bool>();
    return true;
}

bool SceneParser::text(const Json& json, const char* key, std::string& out, const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return true;
    if (!it->is_string())
        return fail(where, std::string("\"") + key + "\" must be a string");
    out = it->get<std::string>();
    return true;
}

bool SceneParser::point(const Json& json, const char* key, Vec2& out, const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return true;
    if (!asPair(*it, out.x, out.y))
        return fail(where, std::string("\"") + key + "\" must be [x, y]");
    return true;
}

bool SceneParser::size(const Json& json, const char* key, Size& out, const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return true;
    // Zero is allowed, so [0, 0] passes. The numbers are stored before their sign is checked, so
    // out must not be used after a failure.
    if (!asPair(*it, out.width, out.height) || out.width < 0 || out.height < 0)
        return fail(where, std::string("\"") + key + "\" must be [width, height], neither negative");
    return true;
}

bool SceneParser::rect(const Json& json, const char* key, Rect& out, const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return true;
    // The origin comes first, then the size: [10, 4, 20, 8] is a rectangle at (10, 4), 20 wide and
    // 8 high.
    if (!it->is_array() || it->size() != 4 || !asFloat((*it)[0], out.origin.x) || !asFloat((*it)[1], out.origin.y)
        || !asFloat((*it)[2], out.size.width) || !asFloat((*it)[3], out.size.height))
        return fail(where, std::string("\"") + key + "\" must be [x, y, width, height]");
    return true;
}

bool SceneParser::color(const Json& json, const char* key, Color3B& out, const std::string& where)
{
    auto it = json.find(key);
    if (it == json.end())
        return true;
    if (!asColor(*it, out))
        return fail(where, std::string("\"") + key + "\" must be [r, g, b] with integers in 0..255");
    return true;
}

// Makes the bare node for a type name and reads the fields special to that type; readNode sets the
// common ones afterwards. frameName is filled by sprites alone and stays empty for the other
// types. The names are matched exactly, and an unknown one fails the whole file, as its place in
// the tree cannot be filled.
Node* SceneParser::createNode(const std::string& type, const Json& json, const std::string& where, std::string& frameName)
{
    if (type == "Node") {
        warnUnknownKeys(json, where, {});
        return Node::create();
    }
    if (type == "Layer") {
        warnUnknownKeys(json, where, {});
        return Layer::create();
    }
    if (type == "ColorLayer") {
        warnUnknownKeys(json, where, {});
        Color3B tint;
        float opacity = 255;
        Size area;
        if (!color(json, "color", tint, where) || !number(json, "opacity", opacity, where) || !size(json, "size", area, where))
            return nullptr;
        // The range check follows later in applyCommon, so the value is clamped here to make the
        // cast fit. An opacity of 300 becomes 255 for the moment and is then refused there.
        const Color4B fill { tint.r, tint.g, tint.b, static_cast<std::uint8_t>(std::clamp(std::lround(opacity), 0L, 255L)) };
        // Without a size the layer covers the design area.
        return json.contains("size") ? ColorLayer::create(fill, area.width, area.height) : ColorLayer::create(fill);
    }
    if (type == "Sprite")
        return createSprite(json, where, frameName);
    if (type == "LabelTTF")
        return createLabelTTF(json, where);
    if (type == "LabelBMFont")
        return createLabelBMFont(json, where);
    if (type == "Scale9Sprite")
        return createScale9Sprite(json, where);
    if (type == "ControlButton")
        return createControlButton(json, where);
    if (type == "SceneFile")
        return createSceneFile(json, where);
    fail(where, "unknown node type '" + type + "'");
    return nullptr;
}

// Makes a sprite from a frame or a texture. A contradictory or wrongly typed field is an error,
// but a picture that cannot be found is not.
Node* SceneParser::createSprite(const Json& json, const std::string& where, std::string& frameName)
{
    warnUnknownKeys(json, where, { "frame", "sheet", "texture", "flipX", "flipY" });
    std::string frame, sheet, texture;
    bool flipX = false, flipY = false;
    if (!text(json, "frame", frame, where) || !text(json, "sheet", sheet, where) || !text(json, "texture", texture, where)
        || !boolean(json, "flipX", flipX, where) || !boolean(json, "flipY", flipY, where))
        return nullptr;
    if (!frame.empty() && !texture.empty()) {
        fail(where, "a sprite shows a \"frame\" or a \"texture\", not both");
        return nullptr;
    }
    const int mode = m_reader.m_options.assetMode;
    Sprite* sprite = nullptr;
    // Handed back even if the lookup below finds nothing, because readAnimations uses the name for
    // the sprite's base frame.
    frameName = frame;
    // The sheet is named for the record only: the screens load their sheet themselves.
    if (!frame.empty()) {
        if (SpriteFrame* found = lookupSpriteFrame(mode, frame))
            sprite = Sprite::createWithSpriteFrame(found);
    } else if (!texture.empty()) {
        if (Texture2D* found = lookupTexture(mode, m_reader.m_options.rootPath, texture))
            sprite = Sprite::createWithTexture(found);
    }
    // A missing picture leaves a sprite that shows nothing, so that the layout and its tags stay whole.
    if (!sprite)
        sprite = Sprite::create();
    sprite->setFlipX(flipX);
    sprite->setFlipY(flipY);
    return sprite;
}

// Reads a label drawn with a font file. Alignment names and font size are checked before the label
// is made, so their messages name the field at fault instead of reporting a font that failed.
Node* SceneParser::createLabelTTF(const Json& json, const std::string& where)
{
    warnUnknownKeys(json, where, { "text", "font", "fontSize", "dimensions", "hAlign", "vAlign" });
    std::string label, font, hName = "left", vName = "top";
    float fontSize = defaultFontSize;
    Size dimensions;
    if (!text(json, "text", label, where) || !text(json, "font", font, where) || !number(json, "fontSize", fontSize, where)
        || !size(json, "dimensions", dimensions, where) || !text(json, "hAlign", hName, where)
        || !text(json, "vAlign", vName, where))
        return nullptr;
    TextHAlignment h = TextHAlignment::Left;
    TextVAlignment v = TextVAlignment::Top;
    if (!horizontalAlignment(hName, h) || !verticalAlignment(vName, v)) {
        fail(where, "\"hAlign\" must be left, center or right and \"vAlign\" top, center or bottom");
        return nullptr;
    }
    if (fontSize <= 0) {
        fail(where, "\"fontSize\" must be above 0");
        return nullptr;
    }
    // The shipped font's name is used as it stands, while a font named in the file is put under
    // the root path.
    const std::string fontName = font.empty() ? std::string(FontFace::shippedFont) : assetPath(font);
    LabelTTF* node = LabelTTF::create(label, fontName, fontSize, dimensions, h, v);
    // Without a font there is no label to put in the tree, so this ends the parse, unlike a
    // missing picture.
    if (!node)
        fail(where, "no font could be opened for '" + fontName + "'");
    return node;
}

// Reads a label drawn with a bitmap font. Leaving out the font is an error, while one that cannot
// be read gives an empty-looking label and a warning.
Node* SceneParser::createLabelBMFont(const Json& json, const std::string& where)
{
    warnUnknownKeys(json, where, { "text", "fnt", "hAlign" });
    std::string label, fnt, hName = "left";
    if (!text(json, "text", label, where) || !text(json, "fnt", fnt, where) || !text(json, "hAlign", hName, where))
        return nullptr;
    TextHAlignment h = TextHAlignment::Left;
    if (!horizontalAlignment(hName, h)) {
        fail(where, "\"hAlign\" must be left, center or right");
        return nullptr;
    }
    if (fnt.empty()) {
        fail(where, "a bitmap-font label needs an \"fnt\"");
        return nullptr;
    }
    const std::string path = assetPath(fnt);
    LabelBMFont* node = LabelBMFont::create(label, path);
    if (!node) {
        logMessage(LogPriority::Warn, "SceneReader",
            "scene file '%s' at %s: cannot read the bitmap font '%s'; the label shows nothing", m_fileName.c_str(), where.c_str(),
            path.c_str());
        // The substitute still gets its text and, below, its alignment, so code that finds the
        // label in the tree can use it as usual.
        node = LabelBMFont::create();
        node->setString(label);
    }
    node->setAlignment(h);
    return node;
}

// Makes a stretchable sprite. A frame that is absent or not found gives an empty one, which still
// takes the preferred size and so keeps its room in the layout. "sheet" is checked for its type
// but not used.
Node* SceneParser::createScale9Sprite(const Json& json, const std::string& where)
{
    warnUnknownKeys(json, where, { "frame", "sheet", "capInsets", "preferredSize" });
    std::string frame, sheet;
    Rect insets;
    Size preferred;
    if (!text(json, "frame", frame, where) || !text(json, "sheet", sheet, where) || !rect(json, "capInsets", insets, where)
        || !size(json, "preferredSize", preferred, where))
        return nullptr;
    Scale9Sprite* node = nullptr;
    if (!frame.empty()) {
        if (SpriteFrame* found = lookupSpriteFrame(m_reader.m_options.assetMode, frame))
            node = Scale9Sprite::createWithSpriteFrame(found, insets);
    }
    if (!node)
        node = Scale9Sprite::create();
    // Tested on the JSON because a size of zero could not tell an absent field from a written [0,
    // 0].
    if (json.contains("preferredSize"))
        node->setPreferredSize(preferred);
    return node;
}

// Builds the button from a title label and up to three backgrounds. A font that cannot be opened
// ends the parse; a background frame that is not found is logged by the lookup and handled by
// state.
Node* SceneParser::createControlButton(const Json& json, const std::string& where)
{
    warnUnknownKeys(json, where,
        { "title", "font", "fontSize", "titleColor", "background", "backgroundHighlighted", "backgroundDisabled", "sheet",
            "capInsets", "preferredSize", "enabled", "zoomOnTouchDown" });
    std::string title, font, normal, highlighted, disabled, sheet;
    float fontSize = defaultFontSize;
    Color3B titleColor;
    Rect insets;
    Size preferred;
    bool enabled = true, zoom = true;
    if (!text(json, "title", title, where) || !text(json, "font", font, where) || !number(json, "fontSize", fontSize, where)
        || !color(json, "titleColor", titleColor, where) || !text(json, "background", normal, where)
        || !text(json, "backgroundHighlighted", highlighted, where) || !text(json, "backgroundDisabled", disabled, where)
        || !text(json, "sheet", sheet, where) || !rect(json, "capInsets", insets, where)
        || !size(json, "preferredSize", preferred, where) || !boolean(json, "enabled", enabled, where)
        || !boolean(json, "zoomOnTouchDown", zoom, where))
        return nullptr;
    if (fontSize <= 0) {
        fail(where, "\"fontSize\" must be above 0");
        return nullptr;
    }
    const int mode = m_reader.m_options.assetMode;
    // Null stands both for no name and for a frame that is not found. The cap insets are shared,
    // so the same insets apply to the backgrounds of all three states.
    auto background = [&](const std::string& name) -> Scale9Sprite* {
        if (name.empty())
            return nullptr;
        SpriteFrame* found = lookupSpriteFrame(mode, name);
        return found ? Scale9Sprite::createWithSpriteFrame(found, insets) : nullptr;
    };
    const std::string fontName = font.empty() ? std::string(FontFace::shippedFont) : assetPath(font);
    LabelTTF* label = LabelTTF::create(title, fontName, fontSize);
    if (!label) {
        fail(where, "no font could be opened for '" + fontName + "'");
        return nullptr;
    }
    Scale9Sprite* normalSprite = background(normal);
    // The normal state is given an empty background if it has none of its own. The other two
    // states are set only when their frame was found.
    ControlButton* button = ControlButton::create(label, normalSprite ? normalSprite : Scale9Sprite::create());
    if (!button) {
        fail(where, "the control button could not be made");
        return nullptr;
    }
    if (Scale9Sprite* sprite = background(highlighted))
        button->setBackgroundSpriteForState(sprite, ControlState::Highlighted);
    if (Scale9Sprite* sprite = background(disabled))
        button->setBackgroundSpriteForState(sprite, ControlState::Disabled);
    // Set only when the file gives a color; otherwise the button keeps its own instead of taking
    // the unread preset.
    if (json.contains("titleColor"))
        button->setTitleColorForState(titleColor, ControlState::Normal);
    if (json.contains("preferredSize"))
        button->setPreferredSize(preferred);
    button->setZoomOnTouchDown(zoom);
    button->setEnabled(enabled);
    return button;
}

// Reads another scene file and returns its root in place of this node; readNode then applies this
// node's own common fields and children to that root. The nested file has its own manager, so its
// timeline names and ids may repeat those of the outer file.
Node* SceneParser::createSceneFile(const Json& json, const std::string& where)
{
    warnUnknownKeys(json, where, { "file" });
    std::string file;
    if (!text(json, "file", file, where))
        return nullptr;
    if (file.empty()) {
        fail(where, "a nested scene file needs a \"file\"");
        return nullptr;
    }
    // Stops files that include one another in a circle. A reader at depth 6 may still open a file
    // at depth 7, but one at depth 7 may not, since 7 + 1 reaches the limit of 8.
    if (m_reader.m_depth + 1 >= maxNesting) {
        fail(where, "scene files nest deeper than " + std::to_string(maxNesting) + " levels (does a file include itself?)");
        return nullptr;
    }
    // The nested root takes this node's place, at this node's depth.
    SceneReader nested(m_reader.m_options, m_reader.m_depth + 1, m_nodeDepth - 1);
    const std::string name = m_reader.nestedFileName(file);
    // Set before the read, so the manager already has its name if it logs anything while the file
    // is loading.
    nested.getAnimationManager()->setFileName(name);
    Node* root = nested.readNodeGraphFromFile(name);
    // The inner message is carried along, so the final error names the outer file and place first
    // and then the nested file's own reason.
    if (!root)
        fail(where, "the nested scene file cannot be read: " + nested.lastError());
    return root;
}

} // namespace engine
