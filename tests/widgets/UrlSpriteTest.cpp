/*
 * Downloads pictures through UrlSprite from an HTTP server that runs on a thread of the test
 * itself, and checks the sprite, the temporary file and the texture cache afterwards.
 * UrlSprite::create returns only when the download has succeeded or failed, so results are checked
 * right after the call. All downloads go to one temporary path, which is also the texture's cache
 * key; a picture left from an earlier download can therefore hide the outcome of a later one, and
 * the tests clear or fill the cache on purpose.
 */
#include "WidgetFixture.h"

#include "UrlSprite.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

using namespace engine;

namespace {

// A one-thread HTTP server on an ephemeral loopback port; answers by path and stops with the test.
class LoopbackServer {
public:
    // `stalls`: paths answered with the given start and then nothing more, until the client gives up.
    explicit LoopbackServer(std::map<std::string, std::string> responses, std::map<std::string, std::string> stalls = {})
        : m_responses(std::move(responses))
        , m_stalls(std::move(stalls))
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one; getsockname below reads back which it was.
        address.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Comes last, as the thread uses the listening socket at once. A client that connects
        // before the first accept waits in the listen queue.
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        // The order matters: the thread polls the socket until it sees the flag, so the socket may
        // be closed only after the join.
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Counted on the server's thread and read on the test's, hence atomic.
    int requests() const { return m_requests; }

private:
    // Serves one client at a time: reads the request head, looks the path up first among the
    // stalls and then among the responses, answers 404 if neither has it, and closes the
    // connection.
    void serve()
    {
        // Bounded: the loop ends with the test, and each wait is short.
        while (!m_stop) {
            pollfd waiting { m_socket, POLLIN, 0 };
            // The 50 ms limit is what brings the loop back to the stop flag when no client comes.
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buffer[1024];
            // The head may arrive in pieces, so it is gathered up to the blank line that ends it.
            // A client that falls silent for 2 s or closes ends the wait, and what has come so far
            // is used.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd readable { client, POLLIN, 0 };
                if (::poll(&readable, 1, 2000) <= 0)
                    break;
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // Counted before the answer goes out, so a client that has its response is already
            // included.
            ++m_requests;
            // For "GET /a.png?x HTTP/1.1" start is 4 and the path up to the next space is
            // "/a.png?x", which loses its query below. With an empty request, npos + 1 wraps to 0
            // and the path is empty, which leads to the 404.
            const std::size_t start = request.find(' ') + 1;
            std::string path = request.substr(start, request.find(' ', start) - start);
            path = path.substr(0, path.find('?'));
            if (auto stall = m_stalls.find(path); stall != m_stalls.end()) {
                ::send(client, stall->second.data(), stall->second.size(), MSG_NOSIGNAL);
                holdUntilTheClientLeaves(client);
                ::close(client);
                continue;
            }
            auto found = m_responses.find(path);
            const std::string response = found != m_responses.end()
                ? found->second
                : std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            std::size_t sent = 0;
            while (sent < response.size()) {
                // One call may take only part of a large response, hence the loop. MSG_NOSIGNAL
                // turns a client that hangs up midway, as one may on an oversized body, into an
                // error return instead of a SIGPIPE that would end the test process.
                const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
        }
    }

    // Keeps the connection open without sending, so that only the client's own time limit can end
    // the download. No other client is served meanwhile.
    void holdUntilTheClientLeaves(int client)
    {
        char buffer[256];
        while (!m_stop) {
            pollfd readable { client, POLLIN, 0 };
            // Being readable is not enough: it can also mean more data, which is dropped. A recv
            // of 0 or less means that the client has closed or the connection failed.
            if (::poll(&readable, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0)
                return;
        }
    }

    std::map<std::string, std::string> m_responses;
    std::map<std::string, std::string> m_stalls;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_requests { 0 };
    std::thread m_thread;
};

std::string ok(const std::string& body, const char* type)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) + "\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

// The target goes into the header as given, so it can be a path on the same server or a whole URL
// of another scheme.
std::string redirect(const std::string& to)
{
    return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// A closed loopback port: bound once for its number, then released.
int closedPort()
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

class UrlSpriteTest : public WidgetFixture {
protected:
    // Gives the bytes of a real PNG by saving a filled texture and reading the file back. The file
    // is named by width alone, so a second picture of that width replaces the first, whose bytes
    // have been returned by then.
    std::string png(int width, int height)
    {
        const auto path = m_folder / ("made-" + std::to_string(width) + ".png");
        RefPtr<Texture2D> picture = Texture2D::createFilled(width, height, { 10, 20, 30, 255 });
        EXPECT_TRUE(picture->saveToPNG(path.string()));
        std::ifstream in(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    // Throws if there is no such file, so it is for use after a download that succeeded.
    static std::size_t fileSize() { return std::filesystem::file_size(UrlSprite::temporaryPath()); }
};

TEST_F(UrlSpriteTest, DownloadsAPictureDirectlyOrThroughARedirect)
{
    LoopbackServer server({ { "/a.png", ok(png(12, 7), "image/png") }, { "/moved", redirect("/a.png") } });
    for (const char* path : { "/a.png", "/moved" }) {
        SCOPED_TRACE(path);
        // Without this the second round could get its picture from the cache and pass even if the
        // redirect failed.
        TextureCache::get().removeAllTextures();
        RefPtr<UrlSprite> sprite = UrlSprite::create(server.url(path).c_str());
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getContentSize(), Size(12, 7));
        // The bytes are a PNG although the name ends in .jpg, and the picture loads all the same.
        EXPECT_EQ(UrlSprite::temporaryPath(), FileUtils::get().writablePath() + "temp_profile.jpg");
        EXPECT_GT(fileSize(), 0u);
    }
}

TEST_F(UrlSpriteTest, SecondDownloadOverwritesTheFileButTheCacheKeepsTheFirstPicture)
{
    LoopbackServer server({ { "/small.png", ok(png(4, 4), "image/png") }, { "/big.png", ok(png(16, 16), "image/png") } });
    RefPtr<UrlSprite> first = UrlSprite::create(server.url("/small.png").c_str());
    ASSERT_TRUE(first);
    const std::size_t smallSize = fileSize();
    RefPtr<UrlSprite> second = UrlSprite::create(server.url("/big.png").c_str());
    ASSERT_TRUE(second);
    // The file does hold the new picture; the old size seen next comes from the texture cached
    // under the unchanged path.
    EXPECT_NE(fileSize(), smallSize);
    EXPECT_EQ(second->getContentSize(), Size(4, 4));
    // With the cached texture gone, the same URL as before gives the 16 × 16 picture.
    TextureCache::get().removeTextureForKey(UrlSprite::temporaryPath());
    RefPtr<UrlSprite> third = UrlSprite::create(server.url("/big.png").c_str());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->getContentSize(), Size(16, 16));
}

TEST_F(UrlSpriteTest, FailuresGiveNone)
{
    LoopbackServer server({ { "/a.png", ok(png(8, 8), "image/png") }, { "/text", ok("no picture", "text/plain") },
        { "/to-file", redirect("file:///etc/hostname") } });
    ASSERT_TRUE(UrlSprite::create(server.url("/a.png").c_str())); // a cached picture must not mask what follows

    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort()) + "/a.png";
    struct Case {
        const char* name;
        std::string url;
    } cases[] = {
        { "closed port", closed },
        { "not found", server.url("/missing.png") },
        { "not a picture", server.url("/text") },
        { "redirect to a local file", server.url("/to-file") },
        { "local file", "file:///etc/hostname" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the cache so that each row's result depends on its own URL.
        TextureCache::get().removeAllTextures();
        EXPECT_EQ(UrlSprite::create(c.url.c_str()), nullptr);
    }
    EXPECT_EQ(UrlSprite::create(nullptr), nullptr);
}

// Each after a good download, whose picture is cached under the same path and must not stand in.
TEST_F(UrlSpriteTest, DownloadsAreBoundedInSizeAndTimeAndLeaveNothingBehind)
{
    // One byte over the limit, the smallest body that must be refused.
    const std::string tooBig(static_cast<std::size_t>(UrlSprite::maximumBytes) + 1, 'x');
    // The three ways to go over: a Content-Length that tells the size in advance, a body without
    // one whose size shows only as it arrives, and a body that stops after 4 of its 100000
    // announced bytes.
    LoopbackServer server(
        { { "/a.png", ok(png(8, 8), "image/png") }, { "/announced", ok(tooBig, "image/png") },
            { "/unannounced", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n" + tooBig } },
        { { "/stalls", "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000\r\n\r\n\x89PNG" } });
    for (const char* path : { "/announced", "/unannounced", "/stalls" }) {
        SCOPED_TRACE(path);
        // Puts a good file and a cached texture in place first, so the checks below show that the
        // failed download leaves neither.
        ASSERT_TRUE(UrlSprite::create(server.url("/a.png").c_str()));
        ASSERT_TRUE(TextureCache::get().textureForKey(UrlSprite::temporaryPath()));
        EXPECT_EQ(UrlSprite::create(server.url(path).c_str()), nullptr);
        EXPECT_FALSE(std::filesystem::exists(UrlSprite::temporaryPath()));
        EXPECT_EQ(TextureCache::get().textureForKey(UrlSprite::temporaryPath()), nullptr);
    }
}

TEST_F(UrlSpriteTest, UrlOfMoreThan299BytesIsRefusedWithoutARequest)
{
    LoopbackServer server({ { "/a.png", ok(png(8, 8), "image/png") } });
    // The padding goes into the query, which the server cuts off, so every length still asks for
    // /a.png.
    std::string base = server.url("/a.png?");
    // With a five-digit port the base has 17 + 5 + 7 = 29 bytes, which leaves 270 to fill.
    std::string longest = base + std::string(299 - base.size(), 'x');
    ASSERT_EQ(longest.size(), 299u);
    EXPECT_TRUE(UrlSprite::create(longest.c_str()));
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(UrlSprite::create((longest + "x").c_str()), nullptr);
    // Still 1: the URL of 300 bytes was turned down before any request reached the server.
    EXPECT_EQ(server.requests(), 1);
}

} // namespace
