#include "engine/render/PicturePrefetch.h"

#include <algorithm>

namespace engine {

PicturePrefetch::PicturePrefetch(std::size_t mostThreads)
    : m_mostThreads(std::max<std::size_t>(mostThreads, 1))
{
}

PicturePrefetch::~PicturePrefetch()
{
    clear();
}

void PicturePrefetch::start(const std::string& path, Decoder decoder)
{
    std::lock_guard lock(m_mutex);
    if (m_jobs.count(path))
        return;
    auto job = std::make_shared<Job>();
    job->decoder = std::move(decoder);
    m_jobs.emplace(path, std::move(job));
    m_queue.push_back(path);
    // Workers end when the queue runs dry; what has ended is joined here, at once.
    std::erase_if(m_workers, [](const std::unique_ptr<Worker>& worker) {
        if (!worker->finished)
            return false;
        worker->thread.join();
        return true;
    });
    if (m_workers.size() < m_mostThreads) {
        auto worker = std::make_unique<Worker>();
        Worker* self = worker.get();
        worker->thread = std::thread([this, self] { work(*self); });
        m_workers.push_back(std::move(worker));
    }
}

std::optional<DecodedPicture> PicturePrefetch::claim(const std::string& path)
{
    std::unique_lock lock(m_mutex);
    auto found = m_jobs.find(path);
    if (found == m_jobs.end())
        return std::nullopt;
    std::shared_ptr<Job> job = found->second;
    m_jobs.erase(found);
    if (job->state == State::Queued) {
        // Waiting for a worker to come free would be slower than decoding it here.
        std::erase(m_queue, path);
        return std::nullopt;
    }
    m_changed.wait(lock, [&] { return job->state == State::Done; });
    return std::move(job->result);
}

void PicturePrefetch::clear()
{
    std::vector<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear();
        for (auto& [path, job] : m_jobs)
            job->stop.request_stop();
        m_jobs.clear();
        workers = std::move(m_workers);
        m_workers.clear();
    }
    // With the queue empty each worker ends after the decode it is in.
    for (auto& worker : workers)
        worker->thread.join();
}

std::size_t PicturePrefetch::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

void PicturePrefetch::work(Worker& self)
{
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty()) {
        const std::string path = m_queue.front();
        m_queue.pop_front();
        auto found = m_jobs.find(path);
        if (found == m_jobs.end() || found->second->state != State::Queued)
            continue;
        std::shared_ptr<Job> job = found->second;
        job->state = State::Decoding;
        lock.unlock();
        DecodedPicture picture = job->decoder(path, job->stop.get_token());
        lock.lock();
        // Kept even when the job was dropped meanwhile: it goes with the last reference.
        job->result = std::move(picture);
        job->state = State::Done;
        m_changed.notify_all();
    }
    self.finished = true;
}

} // namespace engine
