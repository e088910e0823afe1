#pragma once
// Reads a scene file (docs/scene-format.md) into a node tree whose root carries the file's animation manager.

#include "engine/ccb/AnimationManager.h"

#include <functional>
#include <string>

namespace engine {

class Node;

struct SceneReaderOptions {
    // Asset names in a file (fonts, nested files, textures) are relative to it.
    std::string rootPath = "ccb/";
    // How picture names are looked up (AssetLookup.h).
    int assetMode = -1;
    // Makes the manager of each file read, nested ones included; returns an
    // object with one reference that the reader takes over. Empty: a plain AnimationManager.
    std::function<AnimationManager*()> makeManager;
};

class SceneReader {
public:
    // A file is read by recursion over its nodes, so a hostile one could run the stack out: deeper files are
    // refused. The shipped layouts stay far below both (4 nodes, 9 levels).
    static constexpr int maxNodeDepth = 32; // nodes under the outermost root, nested files' nodes included
    static constexpr int maxJsonDepth = 128; // arrays and objects within one another in one file

    explicit SceneReader(SceneReaderOptions options = {});
    ~SceneReader();
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    // The manager the next read fills; give it a file name before reading so
    // that a timeline played on load already runs under that name.
    AnimationManager* getAnimationManager() const { return m_manager.get(); }

    // The root (autoreleased; its user object is the manager), or null when the
    // file is missing or not a valid scene file; the reason is logged and kept
    // in lastError(). ".ccbi" is appended to a name that does not end in it.
    // The file's timeline to play on load runs before this returns.
    Node* readNodeGraphFromFile(const std::string& file);
    // The same from a file's text; `name` is used in messages.
    Node* readNodeGraphFromText(const std::string& text, const std::string& name);
    const std::string& lastError() const { return m_lastError; }

    // The name a nested file is read under: the root path, then the stored name
    // with its extension replaced by ".ccbi".
    std::string nestedFileName(const std::string& storedName) const;

private:
    friend class SceneParser;
    // A nested file's reader: `depth` files and `nodeDepth` nodes already lie above the file it reads.
    SceneReader(SceneReaderOptions options, int depth, int nodeDepth);
    RefPtr<AnimationManager> newManager() const;

    SceneReaderOptions m_options;
    RefPtr<AnimationManager> m_manager;
    std::string m_lastError;
    int m_depth = 0;
    int m_nodeDepth = 0;
};

} // namespace engine
