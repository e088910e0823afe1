#pragma once
// Pictures decoded ahead on a few worker threads, each claimed once by its file's full path.

#include "engine/render/DecodedPicture.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PicturePrefetch {
public:
    // Runs on a worker. The token says the result is no longer wanted (a decode may end early then).
    using Decoder = std::function<DecodedPicture(const std::string& path, std::stop_token stop)>;

    explicit PicturePrefetch(std::size_t mostThreads = 3);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Queues `path` unless it is queued, decoding or decoded already.
    void start(const std::string& path, Decoder decoder);
    // What was decoded for `path`, waiting for a decode under way. Nothing when `path` was not
    // started, or was still queued: the caller then decodes it itself (the queue forgets it).
    std::optional<DecodedPicture> claim(const std::string& path);
    // Drops what is queued and decoded, asks the decodes under way to stop and waits for them.
    void clear();
    // Queued, decoding or decoded, not claimed yet.
    std::size_t pending() const;

private:
    enum class State { Queued, Decoding, Done };
    struct Job {
        Decoder decoder;
        State state = State::Queued;
        std::stop_source stop;
        std::optional<DecodedPicture> result;
    };
    struct Worker {
        std::thread thread;
        bool finished = false; // under m_mutex; the thread only returns after setting it
    };
    void work(Worker& self);

    const std::size_t m_mostThreads;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::shared_ptr<Job>> m_jobs;
    std::deque<std::string> m_queue;
    std::vector<std::unique_ptr<Worker>> m_workers;
};

} // namespace engine
