/*
 * Walks a scene tree depth first and writes one line of text for each label that passes the
 * visibility and clip tests. Both tests work downwards: a hidden node ends the walk for its whole
 * subtree, and a clip area is handed on to the children. A node's line comes before those of its
 * children. The file writer stores exactly what the string version returns.
 */
#include "TextDump.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace shell {

namespace {

// Null means the node is no label, which differs from a label whose text is empty. The pointer
// refers to the string behind getString, not to a copy.
const std::string* labelText(const engine::Node* node)
{
    if (auto* ttf = dynamic_cast<const engine::LabelTTF*>(node))
        return &ttf->getString();
    if (auto* bm = dynamic_cast<const engine::LabelBMFont*>(node))
        return &bm->getString();
    return nullptr;
}

// The world rectangle of a node's content size.
engine::Rect worldBounds(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    // A mirrored node can have its far corner to the left, so the corners are put in order: x
    // values 100 and 40 give a left edge of 40 and a width of 60.
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y) };
}

// `clip`: the area a clipping ancestor lets show (its own bounds, which is what the
// screens' list stencils cover); a label centred outside it is not drawn.
void walk(const engine::Node* node, std::optional<engine::Rect> clip, std::ostringstream& out)
{
    if (!node->isVisible())
        return;
    // An inverted clipping node shows what lies outside its stencil, so its bounds say nothing
    // about what is visible and the inherited area stays. clip is this call's own copy, so
    // siblings are not affected.
    if (auto* clipping = dynamic_cast<const engine::ClippingNode*>(node); clipping && !clipping->isInverted())
        clip = worldBounds(node);
    const std::string* text = labelText(node);
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    if (text && !text->empty() && (!clip || clip->containsPoint(centre))) {
        out << std::lround(centre.x) << ' ' << std::lround(centre.y) << ' ' << int(node->getOpacity()) << '\t';
        // Escaping line breaks keeps each label on a single output line, which readers of the dump
        // can then split by line.
        for (char c : *text) {
            if (c == '\n')
                out << "\\n";
            else
                out << c;
        }
        out << '\n';
    }
    for (const engine::Node* child : node->getChildren())
        walk(child, clip, out);
}

} // namespace

std::string TextDump::of(const engine::Node* root)
{
    std::ostringstream out;
    if (root)
        walk(root, std::nullopt, out);
    return out.str();
}

bool TextDump::write(const engine::Node* root, const std::string& path)
{
    std::error_code error;
    std::filesystem::path target(path);
    // A bare file name has no parent folder to create. A failure to create one is not reported
    // here, since opening the file then fails and the result is false.
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << of(root);
    // Flushing before the test brings out errors of buffered writes. An open that failed earlier
    // also still shows here.
    return bool(file.flush());
}

} // namespace shell
