// The bus connection's thread against a service of the test's own on a second connection, on the
// private bus tests/platform/bus/private_bus.py starts: calls handed over from many threads, the
// errors of a missing service and of one that never answers, and signals.

#include "platform/SessionBus.h"

#include <systemd/sd-bus.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Serves as the interface name too, in the table's registration, the calls and the signal's match
// rule, so a change here has to reach the rule's literal text as well.
constexpr const char* serviceName = "org.zarvid.Test";
constexpr const char* servicePath = "/org/zarvid/Test";

int echo(sd_bus_message* call, void*, sd_bus_error*)
{
    // Points into the message and is not to be freed; the reply takes its own copy.
    const char* text = nullptr;
    int r = sd_bus_message_read(call, "s", &text);
    return r < 0 ? r : sd_bus_reply_method_return(call, "s", text);
}

// Never answers: the caller's timeout has to end its wait.
int stall(sd_bus_message*, void*, sd_bus_error*)
{
    // A positive result tells sd-bus the call is handled, so it sends no error reply in the
    // handler's place.
    return 1;
}

// sd-bus keeps a pointer to the table instead of copying it, so it has to outlive the connection
// it is registered on.
const sd_bus_vtable serviceTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Echo", "s", "s", echo, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Stall", "", "", stall, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("Said", "s", 0),
    SD_BUS_VTABLE_END,
};

// The service, on a connection and thread of its own.
class Service {
public:
    Service()
    {
        // The object is added before the name is requested, so whoever finds the name finds the
        // object too. Once the constructor returns, the name is owned and a test can call at once.
        if (sd_bus_open_user(&m_bus) < 0
            || sd_bus_add_object_vtable(m_bus, nullptr, servicePath, serviceName, serviceTable, nullptr) < 0
            || sd_bus_request_name(m_bus, serviceName, 0) < 0) {
            ADD_FAILURE() << "the test's service did not start";
            return;
        }
        // Started last: an sd-bus connection must not be used from two threads at once, and from
        // here on it belongs to this thread until the destructor has joined it.
        m_thread = std::thread([this] {
            while (!m_stop) {
                // Works off everything that is queued before waiting. The wait is at most 50,000
                // microseconds, so a stop is noticed within about 50 ms even on a silent bus.
                if (sd_bus_process(m_bus, nullptr) > 0)
                    continue;
                sd_bus_wait(m_bus, 50'000);
            }
        });
    }
    ~Service()
    {
        m_stop = true;
        // The thread has to be finished before the connection is closed under it. It was never
        // started if the constructor gave up early.
        if (m_thread.joinable())
            m_thread.join();
        sd_bus_flush_close_unref(m_bus);
    }

private:
    sd_bus* m_bus = nullptr;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

class SessionBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip during the set-up keeps the test's body from running, so no test meets the null
        // bus.
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no private session bus: run through tests/platform/bus/private_bus.py";
        std::string why;
        bus = platform::SessionBus::open("", why);
        ASSERT_TRUE(bus) << why;
    }

    // Sends the text to Echo and waits for the answer. An empty result means success; otherwise it
    // holds the error and the answer is left as it was.
    std::optional<platform::BusError> echoCall(const std::string& text, std::string& answer)
    {
        platform::BusCall call { serviceName, servicePath, serviceName, "Echo",
            [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", text.c_str()); } };
        return bus->call(
            call,
            [&](sd_bus_message* reply) {
                const char* said = nullptr;
                // Positive when a string was read, zero at the end of the message, negative on an
                // error. The string belongs to the reply, so it is copied while the reply is still
                // there.
                int r = sd_bus_message_read(reply, "s", &said);
                if (r > 0)
                    answer = said;
                return r;
            },
            std::chrono::seconds(10));
    }

    std::unique_ptr<platform::SessionBus> bus;
};

TEST_F(SessionBusTest, CallsFromManyThreadsEachGetTheirOwnAnswer)
{
    Service service;
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> callers;
    for (int t = 0; t < 8; ++t) {
        // The caller's number is captured by value, because the loop changes it while the threads
        // already run.
        callers.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Each of the 8 times 50 texts is different, so an answer delivered to the wrong
                // caller shows up as a mismatch.
                std::string text = "caller " + std::to_string(t) + " call " + std::to_string(i);
                std::string answer;
                if (echoCall(text, answer) || answer != text)
                    ++wrong;
            }
        });
    }
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(wrong.load(), 0);
    // The bus gives unique names that begin with a colon; searching backwards from position 0
    // looks at the start only.
    EXPECT_EQ(bus->uniqueName().rfind(":", 0), 0u) << bus->uniqueName();
}

TEST_F(SessionBusTest, AMissingServiceAndOneThatNeverAnswersAreErrors)
{
    Service service;
    // Nobody owns this name, so the error comes from the bus daemon itself and not from the
    // ten-second timeout.
    platform::BusCall missing { "org.zarvid.Nobody", servicePath, serviceName, "Echo", {} };
    std::optional<platform::BusError> error = bus->call(missing, {}, std::chrono::seconds(10));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->name, "org.freedesktop.DBus.Error.ServiceUnknown");

    platform::BusCall stalled { serviceName, servicePath, serviceName, "Stall", {} };
    bool read = false;
    error = bus->call(
        stalled,
        [&](sd_bus_message*) {
            read = true;
            return 0;
        },
        std::chrono::milliseconds(200));
    ASSERT_TRUE(error);
    // The reader is for real replies only: a call that timed out must not reach it.
    EXPECT_FALSE(read);
    // The connection goes on after a call that timed out.
    std::string answer;
    EXPECT_FALSE(echoCall("still there", answer));
    EXPECT_EQ(answer, "still there");
}

TEST_F(SessionBusTest, ASignalReachesItsSubscriberOnTheBusThread)
{
    Service service;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> heard;
    std::thread::id handlerThread;
    ASSERT_TRUE(bus->subscribe("type='signal',interface='org.zarvid.Test',member='Said'", [&](sd_bus_message* m) {
        const char* text = nullptr;
        if (sd_bus_message_read(m, "s", &text) <= 0)
            return;
        // The handler runs on the bus thread while the test waits on its own, so both results are
        // written under the lock that the wait uses.
        std::lock_guard lock(mutex);
        heard.emplace_back(text);
        handlerThread = std::this_thread::get_id();
        arrived.notify_all();
    }));
    // Emitted from a connection of its own: the service's thread owns the service's.
    sd_bus* speaker = nullptr;
    ASSERT_GE(sd_bus_open_user(&speaker), 0);
    ASSERT_GE(sd_bus_emit_signal(speaker, servicePath, serviceName, "Said", "s", "hello"), 0);
    // Emitting may only queue the signal; flushing makes sure it is written out before the
    // connection closes.
    ASSERT_GE(sd_bus_flush(speaker), 0);
    sd_bus_flush_close_unref(speaker);
    std::unique_lock lock(mutex);
    // The condition is checked before the first sleep, so a signal that came before the wait began
    // is not missed.
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(10), [&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<std::string> { "hello" });
    EXPECT_NE(handlerThread, std::this_thread::get_id());
}

// A bus of the test's own, so that it can end under the connection.
TEST_F(SessionBusTest, ALostBusFailsEveryCallAtOnceAndWaitsForNothing)
{
    const char* config = std::getenv("ZARVID_TEST_BUS_CONFIG");
    ASSERT_TRUE(config);
    // With exec and --nofork the daemon itself is the child that popen started, so pclose returns
    // only when the daemon has ended.
    std::string command = std::string("exec dbus-daemon --config-file=") + config + " --print-address=1 --print-pid=1 --nofork";
    FILE* daemon = ::popen(command.c_str(), "r");
    ASSERT_TRUE(daemon);
    char address[512] = {};
    char pid[32] = {};
    // Blocks until the daemon has printed its address, so there is no need to guess how long it
    // takes to start.
    ASSERT_TRUE(std::fgets(address, sizeof address, daemon));
    ASSERT_TRUE(std::fgets(pid, sizeof pid, daemon));
    std::string why;
    // fgets keeps the line's end, which is no part of the address, so it is cut off here.
    std::unique_ptr<platform::SessionBus> own = platform::SessionBus::open(std::string(address, std::strcspn(address, "\n")),
        why);
    ASSERT_TRUE(own) << why;
    EXPECT_FALSE(own->disconnected());

    ::kill(static_cast<pid_t>(std::atol(pid)), SIGTERM);
    ::pclose(daemon);
    // The daemon answers ListNames itself, so the call needs no service, and its failure can only
    // come from the lost bus.
    platform::BusCall list { "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames", {} };
    auto before = std::chrono::steady_clock::now();
    std::optional<platform::BusError> error = own->call(list, {}, std::chrono::seconds(30));
    ASSERT_TRUE(error);
    // Not the call's timeout: the end of the connection fails it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10)) << error->name;
    EXPECT_TRUE(own->disconnected());
    // Later calls fail as well: the connection is not opened anew, and new subscriptions are
    // refused.
    EXPECT_TRUE(own->call(list, {}, std::chrono::seconds(30)));
    EXPECT_FALSE(own->subscribe("type='signal'", [](sd_bus_message*) {}));
}

TEST(SessionBusOpenTest, AnAddressWithNoBusBehindIsSaidAtOnce)
{
    std::string why;
    // Connecting to a socket path that does not exist fails right away; the caller gets no object,
    // and the reason is in the string.
    EXPECT_FALSE(platform::SessionBus::open("unix:path=/nonexistent/zarvid-test-bus", why));
    EXPECT_FALSE(why.empty());
}

} // namespace
