// A scene file is read as the screens read theirs: any bytes under a scene file's name, beside the
// app's own sheet, fonts and scene files (which a file may nest). What the reader accepts is then
// put on the stage and every timeline of it played forwards, backwards and at once.

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/ccb/SceneReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "widgets/SceneFileGlobals.h"
#include "widgets/ccbDefault.h"

#include "fuzz/ScratchFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string fuzzedFile = "ccb/fuzz.ccbi";

const std::string& root()
{
    return fuzz::scratchFolder("scene");
}

engine::GLView& view()
{
    static engine::GLView instance;
    return instance;
}

engine::Scene*& stage()
{
    static engine::Scene* scene = nullptr;
    return scene;
}

int& errorLines()
{
    static int count = 0;
    return count;
}

// A resource tree of its own: the app's files linked in, so that the fuzzed file can take their place.
void linkResources(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(from, error)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path target = to / fs::relative(entry.path(), from);
        fs::create_directories(target.parent_path(), error);
        fs::create_symlink(entry.path(), target, error);
    }
}

// Nodes below the root, nested files' nodes included, counted without recursion.
int treeDepth(engine::Node* top)
{
    int deepest = 0;
    std::vector<std::pair<engine::Node*, int>> open { { top, 1 } };
    while (!open.empty()) {
        auto [node, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        for (engine::Node* child : node->getChildren())
            open.emplace_back(child, depth + 1);
    }
    return deepest;
}

void frames(int count)
{
    for (int i = 0; i < count; ++i)
        engine::Director::get().mainLoop(0.25f);
}

void playEveryTimeline(ccbDefault& file)
{
    TimelinePlayer* player = file.ani();
    if (!player)
        return;
    const std::vector<engine::Timeline> timelines = player->getTimelines();
    // "bust" takes the root off the stage at its end: whatever is still to play is played before it.
    auto alive = [&file] { return file.getRootNode() != nullptr; };
    for (const engine::Timeline& timeline : timelines) {
        file.runAniDefault(timeline.id);
        frames(1);
        if (alive()) {
            file.runAniReverse(timeline.name);
            frames(2);
        }
        if (alive()) {
            file.runAni(timeline.name);
            frames(2);
        }
        if (!alive())
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string resources = engine::FileUtils::get().resourceRoot();
    linkResources(resources, root());
    engine::FileUtils::get().setResourceRoot(root());
    engine::setLogSink([](engine::LogPriority priority, const std::string&, const std::string&) {
        errorLines() += priority == engine::LogPriority::Error;
    });

    view().setFrameSize({ 615, 800 });
    view().setDesignResolutionSize(615, 800, engine::ResolutionPolicy::NoBorder);
    engine::Director::get().setOpenGLView(&view());
    // The screens load the sheet before any scene file; without it (no resources given) frames are just missing.
    engine::SpriteFrameCache::get().addSpriteFramesWithFile("ccb/Resources1.plist");
    stage() = engine::Scene::create();
    stage()->retain();
    engine::Director::get().runWithScene(stage());
    frames(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path path = fs::path(root()) / fuzzedFile;
    std::error_code error;
    fs::remove(path, error); // a link to the app's own file is replaced, not written through
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // Each input is a file of its own: no timelines prepared for an earlier one under the same name.
    auto* cache = new engine::Dictionary;
    setTimelineCache(cache);
    cache->release();

    errorLines() = 0;
    engine::RefPtr<ccbDefault> file = engine::RefPtr<ccbDefault>::adopt(ccbDefault::create(fuzzedFile));
    engine::Node* top = file->getRootNode();
    if (!top) {
        // A refused file is always said so.
        if (errorLines() == 0)
            __builtin_trap();
    } else {
        if (treeDepth(top) > engine::SceneReader::maxNodeDepth)
            __builtin_trap();
        stage()->addChild(top);
        frames(2);
        playEveryTimeline(*file);
        file->ccbRemove();
    }
    file = nullptr;
    stage()->removeAllChildrenWithCleanup(true);
    engine::AutoreleasePool::current().drain();
    return 0;
}
