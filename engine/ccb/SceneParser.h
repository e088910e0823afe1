#pragma once
// The reader's inside: one pass over one scene file's JSON, building nodes and filling the manager.

#include "engine/ccb/AnimationManager.h"
#include "engine/math/Geometry.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace engine {

class Node;
class SceneReader;

class SceneParser {
public:
    using Json = nlohmann::ordered_json;

    SceneParser(SceneReader& reader, AnimationManager& manager, std::string fileName);
    // The root (autoreleased) or null; then error() says why.
    Node* parse(const std::string& text);
    const std::string& error() const { return m_error; }

private:
    bool readDocument(const Json& doc);
    bool readTimelines(const Json& doc);
    Node* readNode(const Json& json, const std::string& where, bool isRoot);
    Node* createNode(const std::string& type, const Json& json, const std::string& where, std::string& frameName);
    Node* createSprite(const Json& json, const std::string& where, std::string& frameName);
    Node* createLabelTTF(const Json& json, const std::string& where);
    Node* createLabelBMFont(const Json& json, const std::string& where);
    Node* createScale9Sprite(const Json& json, const std::string& where);
    Node* createControlButton(const Json& json, const std::string& where);
    Node* createSceneFile(const Json& json, const std::string& where);
    bool applyCommon(Node* node, const Json& json, const std::string& where);
    bool readAnimations(Node* node, const Json& json, const std::string& where, const std::string& frameName);
    bool readKeyframes(Node* node, PropertyKind kind, const Json& list, const std::string& where, AnimatedProperty& out);
    bool readValue(Node* node, PropertyKind kind, const Json& value, const std::string& where, PropertyValue& out);
    bool readEasing(const Json& value, const std::string& where, KeyframeEasing& out);
    void warnUnknownKeys(const Json& json, const std::string& where, std::initializer_list<const char*> typeKeys);

    // Field readers: an absent field leaves `out` alone and succeeds; a field of
    // the wrong shape fails the file with a message naming it.
    bool number(const Json& json, const char* key, float& out, const std::string& where);
    bool integer(const Json& json, const char* key, int& out, const std::string& where);
    bool boolean(const Json& json, const char* key, bool& out, const std::string& where);
    bool text(const Json& json, const char* key, std::string& out, const std::string& where);
    bool point(const Json& json, const char* key, Vec2& out, const std::string& where);
    bool size(const Json& json, const char* key, Size& out, const std::string& where);
    bool rect(const Json& json, const char* key, Rect& out, const std::string& where);
    bool color(const Json& json, const char* key, Color3B& out, const std::string& where);
    bool fail(const std::string& where, const std::string& what);

    // Asset names in the file are relative to the reader's root path.
    std::string assetPath(const std::string& name) const;

    SceneReader& m_reader;
    AnimationManager& m_manager;
    std::string m_fileName;
    std::string m_error;
    // The depth of the node being read, counted from the outermost file's root (1).
    int m_nodeDepth = 0;
};

} // namespace engine
