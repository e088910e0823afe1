/*
 * Keeps a session bus connection on a thread of its own, the only one to use it while run() loops.
 * call(), subscribe() and disconnected() wrap their work in a closure, post() queues it and wakes
 * the loop through an eventfd, and the caller waits for the outcome. Reply readers and signal
 * handlers run on that thread as well, so they must be quick and cannot make blocking calls.
 * m_mutex guards the queue and the two end flags; each call's outcome has a mutex of its own.
 */
#include "platform/SessionBus.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstring>
#include <future>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* disconnectedError = "org.freedesktop.DBus.Error.Disconnected";

// A call's outcome, shared by its waiter and the bus's thread. The waiter may give up (abandoned):
// then its argument writer and reply reader, which refer to its own variables, are never run again.
struct CallState {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false; // under mutex
    bool abandoned = false; // under mutex
    std::optional<BusError> error; // under mutex

    // With mutex held.
    void finishHeld(std::optional<BusError> outcome)
    {
        done = true;
        error = std::move(outcome);
        answered.notify_all();
    }

    // The first outcome stands. Code that already holds the mutex uses finishHeld(), as it must
    // not be locked a second time.
    void finish(std::optional<BusError> outcome)
    {
        std::lock_guard lock(mutex);
        if (!done)
            finishHeld(std::move(outcome));
    }
};

// Belongs to the call's slot once the call is sent; onCallSlotGone() deletes it. Its share of the
// state keeps that alive after a waiter has given up.
struct PendingCall {
    std::shared_ptr<CallState> state;
    std::function<int(sd_bus_message*)> readReply;
};

// Takes sd-bus's negative errno values, so the sign is turned for strerror().
BusError errnoError(const char* what, int negativeErrno)
{
    return BusError { "org.freedesktop.DBus.Error.Failed", std::string(what) + ": " + std::strerror(-negativeErrno) };
}

int onReply(sd_bus_message* reply, void* userdata, sd_bus_error*)
{
    auto* pending = static_cast<PendingCall*>(userdata);
    CallState& state = *pending->state;
    // Held while the reply is read, so the waiter cannot give up and lose the variables the reader
    // writes to.
    std::lock_guard lock(state.mutex);
    if (state.done || state.abandoned)
        return 0;
    if (const sd_bus_error* error = sd_bus_message_get_error(reply)) {
        state.finishHeld(BusError { error->name ? error->name : "", error->message ? error->message : "" });
        return 0;
    }
    int r = pending->readReply ? pending->readReply(reply) : 0;
    state.finishHeld(r < 0 ? std::optional(errnoError("the reply did not read", r)) : std::nullopt);
    return 0;
}

// The slot's end, whether the reply came or the connection went: nobody waits for ever.
void onCallSlotGone(void* userdata)
{
    auto* pending = static_cast<PendingCall*>(userdata);
    // Has no effect if onReply() has already set the outcome.
    pending->state->finish(BusError { disconnectedError, "the session bus connection ended" });
    delete pending;
}

using Handler = std::function<void(sd_bus_message*)>;

int onMatch(sd_bus_message* message, void* userdata, sd_bus_error*)
{
    (*static_cast<Handler*>(userdata))(message);
    return 0;
}

void onMatchSlotGone(void* userdata)
{
    delete static_cast<Handler*>(userdata);
}

std::int64_t monotonicMicros()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

} // namespace

std::unique_ptr<SessionBus> SessionBus::open(const std::string& address, std::string& why)
{
    sd_bus* bus = nullptr;
    int r = 0;
    if (address.empty()) {
        r = sd_bus_open_user(&bus);
    } else if ((r = sd_bus_new(&bus)) >= 0) {
        // The address and the bus-client mode, which brings the exchange that assigns a unique
        // name, must be set before the start.
        if ((r = sd_bus_set_address(bus, address.c_str())) >= 0 && (r = sd_bus_set_bus_client(bus, 1)) >= 0)
            r = sd_bus_start(bus);
    }
    const char* unique = nullptr;
    if (r >= 0) {
        // sd_bus_start only begins the handshake: wait for its end here, so that a bus that is not
        // there is said at once rather than at the first call.
        r = sd_bus_get_unique_name(bus, &unique);
    }
    int wakeFd = r >= 0 ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (r < 0 || wakeFd < 0) {
        // Read before the clean-up, which may change errno. The bus may still be null here, which
        // the clean-up accepts.
        why = r < 0 ? std::strerror(-r) : std::strerror(errno);
        sd_bus_flush_close_unref(bus);
        return nullptr;
    }
    return std::unique_ptr<SessionBus>(new SessionBus(bus, wakeFd, unique));
}

SessionBus::SessionBus(sd_bus* bus, int wakeFd, std::string uniqueName)
    : m_bus(bus)
    , m_wakeFd(wakeFd)
    , m_uniqueName(std::move(uniqueName))
{
    m_thread = std::thread([this] {
        // Named for a debugger's and top's list of threads (at most 15 characters).
        ::pthread_setname_np(::pthread_self(), "zarvid-bus");
        run();
    });
}

SessionBus::~SessionBus()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    // The thread must be over before the connection and the eventfd it uses are released.
    m_thread.join();
    // Freeing the connection ends the slots still held, which tells their waiters.
    sd_bus_flush_close_unref(m_bus);
    ::close(m_wakeFd);
}

bool SessionBus::post(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        // Work accepted here is sure to be run: m_ended is set under this mutex before the last
        // runPosted(), so callers can wait on its result.
        if (m_ended || m_stopping)
            return false;
        m_posted.push_back(std::move(work));
    }
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    return true;
}

bool SessionBus::disconnected()
{
    // Posting from the bus's own thread and waiting there would never end.
    if (std::this_thread::get_id() == m_thread.get_id())
        return sd_bus_is_open(m_bus) <= 0;
    auto open = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = open->get_future();
    if (!post([this, open] { open->set_value(sd_bus_is_open(m_bus) > 0); }))
        return true;
    return !answer.get();
}

std::optional<BusError> SessionBus::call(const BusCall& call, const std::function<int(sd_bus_message*)>& readReply,
    std::chrono::milliseconds timeout)
{
    auto state = std::make_shared<CallState>();
    // Copies what it needs, as it may still be queued when call() has timed out and returned.
    auto send = [this, call, readReply, state, timeout] {
        std::unique_lock lock(state->mutex);
        if (state->abandoned)
            return;
        sd_bus_message* message = nullptr;
        int r = sd_bus_message_new_method_call(m_bus, &message, call.destination.c_str(), call.path.c_str(),
            call.interface.c_str(), call.member.c_str());
        if (r >= 0 && call.writeArguments)
            r = call.writeArguments(message);
        auto* pending = new PendingCall { state, readReply };
        sd_bus_slot* slot = nullptr;
        if (r >= 0)
            r = sd_bus_call_async(m_bus, &slot, message, onReply, pending, static_cast<std::uint64_t>(timeout.count()) * 1000);
        sd_bus_message_unref(message);
        if (r < 0) {
            state->finishHeld(errnoError("the call could not be sent", r));
            // No slot has taken it over yet, so it is deleted here.
            delete pending;
            return;
        }
        // Released first because onCallSlotGone() locks the same mutex. A floating slot is kept by
        // the bus until the reply or the connection's end, so our reference can go.
        lock.unlock();
        sd_bus_slot_set_destroy_callback(slot, onCallSlotGone);
        sd_bus_slot_set_floating(slot, 1);
        sd_bus_slot_unref(slot);
    };
    if (std::this_thread::get_id() == m_thread.get_id())
        return BusError { "org.freedesktop.DBus.Error.Failed", "a blocking call on the bus's own thread" };
    if (!post(send))
        return BusError { disconnectedError, "the session bus connection ended" };
    std::unique_lock lock(state->mutex);
    // The bus times the call out itself; this only guards against a thread that stopped answering.
    if (!state->answered.wait_for(lock, timeout + std::chrono::seconds(1), [&] { return state->done; })) {
        // Set under the mutex: whichever of send and onReply() comes later sees it and leaves the
        // caller's lambdas alone.
        state->abandoned = true;
        return BusError { "org.freedesktop.DBus.Error.Timeout", "no answer in time" };
    }
    return state->error;
}

bool SessionBus::subscribe(const std::string& rule, std::function<void(sd_bus_message*)> handler)
{
    if (std::this_thread::get_id() == m_thread.get_id())
        return false;
    auto added = std::make_shared<std::promise<bool>>();
    auto work = [this, rule, handler = std::move(handler), added]() mutable {
        // The bus holds a plain pointer to this copy, which lives until the connection is freed;
        // what a handler captures must last that long.
        auto* stored = new Handler(std::move(handler));
        sd_bus_slot* slot = nullptr;
        int r = sd_bus_add_match(m_bus, &slot, rule.c_str(), onMatch, stored);
        if (r < 0) {
            delete stored;
            added->set_value(false);
            return;
        }
        sd_bus_slot_set_destroy_callback(slot, onMatchSlotGone);
        sd_bus_slot_set_floating(slot, 1);
        sd_bus_slot_unref(slot);
        added->set_value(true);
    };
    std::future<bool> result = added->get_future();
    if (!post(std::move(work)))
        return false;
    return result.get();
}

void SessionBus::runPosted()
{
    std::deque<std::function<void()>> work;
    {
        std::lock_guard lock(m_mutex);
        // Swapped out so that the work runs without the mutex and other threads can go on posting.
        work.swap(m_posted);
    }
    for (auto& item : work)
        item();
}

void SessionBus::waitForWork()
{
    int events = sd_bus_get_events(m_bus);
    pollfd fds[2] = { { sd_bus_get_fd(m_bus), static_cast<short>(events < 0 ? 0 : events), 0 }, { m_wakeFd, POLLIN, 0 } };
    std::uint64_t until = 0;
    int timeoutMillis = -1;
    if (sd_bus_get_timeout(m_bus, &until) > 0 && until != UINT64_MAX) {
        std::int64_t left = static_cast<std::int64_t>(until) - monotonicMicros();
        // Rounded up: 1500 microseconds left give (1500 + 999) / 1000 = 2 ms. Rounding down would
        // wake the loop too early and have it spin until the deadline.
        timeoutMillis = left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
    }
    ::poll(fds, 2, timeoutMillis);
    if (fds[1].revents & POLLIN) {
        // Reading sets the counter back to zero, however many writes it holds; left unread, it
        // would make every later poll return at once.
        std::uint64_t count = 0;
        [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &count, sizeof count);
    }
}

void SessionBus::run()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
        }
        runPosted();
        int r = sd_bus_process(m_bus, nullptr);
        if (r < 0)
            break;
        // Something was processed, and more may already be read into memory, where poll() would
        // not see it; the loop sleeps only once nothing is left.
        if (r > 0)
            continue;
        waitForWork();
    }
    {
        // From here post() refuses work, so the runPosted() below is the last and leaves nothing
        // behind.
        std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    // What was handed over meanwhile still runs: on a lost connection it fails at once and says so
    // to its waiter; at the end of the connection its slot's end does.
    runPosted();
}

} // namespace platform
