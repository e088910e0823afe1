#include "TextDump.h"

#include "engine/scene/Node.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace shell {

namespace {

const std::string* labelText(const engine::Node* node)
{
    if (auto* ttf = dynamic_cast<const engine::LabelTTF*>(node))
        return &ttf->getString();
    if (auto* bm = dynamic_cast<const engine::LabelBMFont*>(node))
        return &bm->getString();
    return nullptr;
}

void walk(const engine::Node* node, std::ostringstream& out)
{
    if (!node->isVisible())
        return;
    if (const std::string* text = labelText(node); text && !text->empty()) {
        const engine::Size& size = node->getContentSize();
        engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        out << std::lround(centre.x) << ' ' << std::lround(centre.y) << ' ' << int(node->getOpacity()) << '\t';
        for (char c : *text) {
            if (c == '\n')
                out << "\\n";
            else
                out << c;
        }
        out << '\n';
    }
    for (const engine::Node* child : node->getChildren())
        walk(child, out);
}

} // namespace

std::string TextDump::of(const engine::Node* root)
{
    std::ostringstream out;
    if (root)
        walk(root, out);
    return out.str();
}

bool TextDump::write(const engine::Node* root, const std::string& path)
{
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << of(root);
    return bool(file.flush());
}

} // namespace shell
