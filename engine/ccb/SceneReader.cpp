/*
 * Loads a scene file into a node tree and pairs that tree with an AnimationManager. Reading from a
 * file resolves the path, fetches the contents and hands them to the text reader, which runs a
 * SceneParser over them. The parser fills the reader's current manager, so a tree and its manager
 * must stay matched across repeated reads. Failures return null and leave their message in
 * m_lastError.
 */
#include "engine/ccb/SceneReader.h"

#include "engine/ccb/SceneParser.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr const char* logTag = "SceneReader";
constexpr const char* extension = ".ccbi";

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}

SceneReader::SceneReader(SceneReaderOptions options)
    : SceneReader(std::move(options), 0, 0)
{
}

SceneReader::SceneReader(SceneReaderOptions options, int depth, int nodeDepth)
    : m_options(std::move(options))
    , m_depth(depth)
    , m_nodeDepth(nodeDepth)
{
    m_manager = newManager();
}

SceneReader::~SceneReader() = default;

RefPtr<AnimationManager> SceneReader::newManager() const
{
    // With no factory set, or one that returns null, a plain AnimationManager is used, so
    // m_manager is never left empty.
    AnimationManager* made = m_options.makeManager ? m_options.makeManager() : nullptr;
    return made ? RefPtr<AnimationManager>::adopt(made) : makeRef<AnimationManager>();
}

std::string SceneReader::nestedFileName(const std::string& storedName) const
{
    std::string stem = storedName;
    const auto slash = stem.find_last_of('/');
    const auto dot = stem.find_last_of('.');
    // Only a dot after the last slash starts an extension: "ui/menu.ccb" gives "ui/menu.ccbi"
    // under the root path, while "v1.2/menu" keeps its folder intact.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        stem.erase(dot);
    return m_options.rootPath + stem + extension;
}

Node* SceneReader::readNodeGraphFromFile(const std::string& file)
{
    // The extension is appended, not swapped: "menu" becomes "menu.ccbi".
    const std::string name = endsWith(file, extension) ? file : file + extension;
    const std::string path = FileUtils::get().fullPathForFilename(name);
    auto contents = FileUtils::get().getStringFromFile(path);
    if (!contents) {
        m_lastError = "scene file '" + name + "' cannot be read (looked for " + path + ")";
        logMessage(LogPriority::Error, logTag, "%s", m_lastError.c_str());
        return nullptr;
    }
    return readNodeGraphFromText(*contents, name);
}

Node* SceneReader::readNodeGraphFromText(const std::string& text, const std::string& name)
{
    m_lastError.clear();
    if (m_manager->getRootNode()) {
        // The manager belongs to the tree read before; this read gets its own.
        std::string fileName = m_manager->getFileName();
        m_manager = newManager();
        m_manager->setFileName(std::move(fileName));
    }
    // The parser keeps a reference to the manager, so any replacement has to happen before this.
    SceneParser parser(*this, *m_manager, name);
    Node* root = parser.parse(text);
    if (!root) {
        m_lastError = parser.error();
        logMessage(LogPriority::Error, logTag, "%s; nothing loaded", m_lastError.c_str());
        // Drop what was half built, keeping the name the caller gave.
        std::string fileName = m_manager->getFileName();
        m_manager = newManager();
        m_manager->setFileName(std::move(fileName));
        return nullptr;
    }
    root->setUserObject(m_manager.get());
    // Zero is a valid timeline id; a negative one means nothing plays on load.
    if (m_manager->getAutoPlayTimelineId() >= 0)
        m_manager->playOnLoad(m_manager->getAutoPlayTimelineId());
    return root;
}

} // namespace engine
