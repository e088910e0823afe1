#pragma once
// Sprite-sheet pictures by name, loaded from a sheet's plist.
//
// The plist is an XML property list:
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>button.png</key>
//       <dict>
//         <key>frame</key><string>{{x,y},{w,h}}</string>      part of the sheet, pixels, origin top left,
//                                                              size of the picture upright
//         <key>offset</key><string>{ox,oy}</string>           centre of the trimmed part from the centre
//                                                              of the original, y up (optional)
//         <key>rotated</key><true/> or <false/>               stored turned a quarter clockwise (optional)
//         <key>sourceSize</key><string>{W,H}</string>         untrimmed size (optional: the frame's size)
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>textureFileName</key><string>Sheet.png</string>  the sheet picture, beside the plist
//       <key>format</key><integer>2</integer>                  (informational)
//     </dict>
//   </dict>
// The older key names "textureRect", "spriteOffset", "textureRotated" and
// "spriteSourceSize" are read as well.

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <set>
#include <string>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& get();

    // Adds every frame of the sheet; false (nothing added) when the plist or its
    // picture cannot be read. A sheet loaded before is not read again.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // The picture a sheet's frames are cut from, under the name the cache is asked for, without
    // loading anything (to decode it ahead).
    static std::string pictureOf(const std::string& plistPath);
    // The same frames over a picture the caller chose.
    bool addSpriteFramesWithFile(const std::string& plistPath, Texture2D* texture);
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t count() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plistPath, Texture2D* texture);
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::set<std::string> m_loadedSheets;
};

} // namespace engine
