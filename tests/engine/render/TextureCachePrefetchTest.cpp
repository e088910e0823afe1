// Pictures decoded ahead on worker threads and taken by addImage, with a gate in the decoder.
#include "DrawingFixture.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

using namespace engine;

namespace {

// Counts the decodes of each file; while shut, a decode waits at it until opened or told to stop.
class DecodeGate {
public:
    explicit DecodeGate(bool shut)
        : m_open(!shut)
    {
    }
    TextureCache::Decoder decoder()
    {
        return [this](const std::string& path, std::stop_token stop) {
            {
                std::unique_lock lock(m_mutex);
                ++m_decodes[path];
                ++m_entered;
                m_changed.notify_all();
                if (!m_changed.wait(lock, stop, [&] { return m_open; }))
                    ++m_stopped;
            }
            return DecodedPicture::read(path);
        };
    }
    void waitUntilEntered(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_entered >= count; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    int decodes(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return m_decodes[path];
    }
    int stopped()
    {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }

private:
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_open;
    int m_entered = 0;
    int m_stopped = 0;
    std::map<std::string, int> m_decodes;
};

class TextureCachePrefetchTest : public DrawingFixture {
protected:
    void TearDown() override
    {
        // The workers are joined before the gate their decoder waits at goes.
        TextureCache::get().removeAllTextures();
        TextureCache::get().setDecoder({});
        DrawingFixture::TearDown();
    }
    std::string full(const std::string& name) const { return FileUtils::get().fullPathForFilename(name); }
};

TEST_F(TextureCachePrefetchTest, APrefetchedPictureIsDecodedOnceUnderTheNameAddImageKeysItBy)
{
    writePicture("pics/a.png", 5, 3);
    DecodeGate gate(false);
    TextureCache& cache = TextureCache::get();
    cache.setDecoder(gate.decoder());
    cache.prefetch({ "pics/a.png" });
    Texture2D* texture = cache.addImage("pics/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelAt(4, 2), (Color4B { 4, 2, 7, 255 }));
    EXPECT_EQ(texture->getPath(), full("pics/a.png"));
    EXPECT_EQ(cache.textureForKey("pics/a.png"), texture);
    EXPECT_EQ(cache.prefetchesPending(), 0u);
    // Cached now: neither a second prefetch nor addImage reads it again.
    cache.prefetch({ "pics/a.png" });
    EXPECT_EQ(cache.prefetchesPending(), 0u);
    EXPECT_EQ(cache.addImage("pics/a.png"), texture);
    EXPECT_EQ(gate.decodes(full("pics/a.png")), 1);
}

TEST_F(TextureCachePrefetchTest, AddImageWhileTheDecodeRunsWaitsForIt)
{
    writePicture("pics/a.png", 5, 3);
    DecodeGate gate(true);
    TextureCache& cache = TextureCache::get();
    cache.setDecoder(gate.decoder());
    cache.prefetch({ "pics/a.png" });
    gate.waitUntilEntered(1);
    // addImage takes the job over and waits for it; only then is the gate opened.
    std::thread opener([&] {
        while (cache.prefetchesPending() != 0)
            std::this_thread::yield();
        gate.open();
    });
    Texture2D* texture = cache.addImage("pics/a.png");
    opener.join();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelAt(3, 1), (Color4B { 3, 1, 7, 255 }));
    EXPECT_EQ(gate.decodes(full("pics/a.png")), 1);
}

TEST_F(TextureCachePrefetchTest, AMissingFilePrefetchedGivesWhatAddImageGivesWithout)
{
    for (bool prefetched : { false, true }) {
        TextureCache& cache = TextureCache::get();
        if (prefetched)
            cache.prefetch({ "pics/none.png" });
        EXPECT_EQ(cache.addImage("pics/none.png"), nullptr) << prefetched;
        EXPECT_EQ(cache.count(), 0u) << prefetched;
        EXPECT_EQ(cache.prefetchesPending(), 0u) << prefetched;
        // The failure is not kept: once the file is there it is read.
        writePicture("pics/none.png", 2, 2);
        Texture2D* texture = cache.addImage("pics/none.png");
        ASSERT_NE(texture, nullptr) << prefetched;
        EXPECT_EQ(texture->pixelAt(1, 1), (Color4B { 1, 1, 7, 255 })) << prefetched;
        cache.removeAllTextures();
        std::filesystem::remove(m_folder / "pics/none.png");
    }
}

TEST_F(TextureCachePrefetchTest, APurgeStopsThePrefetchesUnderWayAndDropsTheQueued)
{
    const std::vector<std::string> names { "pics/a.png", "pics/b.png", "pics/c.png", "pics/d.png" };
    for (const std::string& name : names)
        writePicture(name, 4, 4);
    DecodeGate gate(true);
    TextureCache& cache = TextureCache::get();
    cache.setDecoder(gate.decoder());
    cache.prefetch(names);
    gate.waitUntilEntered(3); // a few workers at most: the fourth waits in the queue
    EXPECT_EQ(cache.prefetchesPending(), 4u);
    cache.removeAllTextures();
    EXPECT_EQ(gate.stopped(), 3);
    EXPECT_EQ(cache.prefetchesPending(), 0u);
    EXPECT_EQ(gate.decodes(full("pics/d.png")), 0);
    // Nothing of the dropped decodes is taken afterwards: the file is read anew.
    gate.open();
    Texture2D* texture = cache.addImage("pics/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelAt(2, 3), (Color4B { 2, 3, 7, 255 }));
    EXPECT_EQ(gate.decodes(full("pics/a.png")), 2);
}

} // namespace
