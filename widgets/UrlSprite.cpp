#include "UrlSprite.h"
#include "CurlLibrary.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* logTag = "zarvid";
// The transfer copies the URL into a buffer of this many bytes, terminator included.
constexpr std::size_t urlBufferSize = 300;
// The transfer runs on the GL thread: bound how long it may hold it, connecting included.
constexpr long connectTimeoutMilliseconds = 2000;
constexpr long transferTimeoutMilliseconds = UrlSprite::transferTimeLimitMilliseconds;

struct Download {
    std::FILE* file = nullptr;
    curl_off_t written = 0;
};

// Refuses the block that would pass the size cap: libcurl then ends the
// transfer with a write error. This holds for a body without Content-Length.
std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* target)
{
    auto* download = static_cast<Download*>(target);
    const std::size_t bytes = size * count;
    if (download->written + static_cast<curl_off_t>(bytes) > UrlSprite::maximumBytes)
        return 0;
    const std::size_t put = std::fwrite(data, 1, bytes, download->file);
    download->written += static_cast<curl_off_t>(put);
    return put;
}

// True when the whole resource arrived in the file at `path`.
bool download(const char* url, const std::string& path)
{
    const CurlLibrary* curl = CurlLibrary::get();
    CURL* handle = curl ? curl->easyInit() : nullptr;
    if (!handle)
        return false;
    CURLcode result = CURLE_FAILED_INIT;
    Download target;
    target.file = std::fopen(path.c_str(), "wb");
    if (target.file) {
        char buffer[urlBufferSize];
        std::snprintf(buffer, sizeof buffer, "%s", url);
        curl->easySetopt(handle, CURLOPT_URL, buffer);
        curl->easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easySetopt(handle, CURLOPT_WRITEFUNCTION, &writeToFile);
        curl->easySetopt(handle, CURLOPT_WRITEDATA, &target);
        // A URL from outside must not reach local files or other services.
        curl->easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl->easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl->easySetopt(handle, CURLOPT_MAXREDIRS, 5L);
        curl->easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMilliseconds);
        curl->easySetopt(handle, CURLOPT_TIMEOUT_MS, transferTimeoutMilliseconds);
        // Refused before a byte is written when the server announces the size.
        curl->easySetopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(UrlSprite::maximumBytes));
        curl->easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
        // An error page is no picture.
        curl->easySetopt(handle, CURLOPT_FAILONERROR, 1L);
        result = curl->easyPerform(handle);
        if (std::fclose(target.file) != 0 && result == CURLE_OK)
            result = CURLE_WRITE_ERROR;
    }
    curl->easyCleanup(handle);
    if (result != CURLE_OK) {
        engine::logMessage(engine::LogPriority::Warn, logTag, "Picture download from %s failed: %s", url,
            target.file ? curl->easyStrerror(result) : "cannot write the temporary file");
        // Nothing half-downloaded stays on disk.
        std::remove(path.c_str());
    }
    return result == CURLE_OK;
}

} // namespace

std::string UrlSprite::temporaryPath()
{
    return engine::FileUtils::get().writablePath() + "temp_profile.jpg";
}

UrlSprite* UrlSprite::create(const char* url)
{
    if (!url || std::strlen(url) >= urlBufferSize)
        return nullptr;
    const std::string path = temporaryPath();
    if (!download(url, path)) {
        // The picture an earlier download cached under the same path is not this one.
        engine::TextureCache::get().removeTextureForKey(path);
        return nullptr;
    }
    auto* sprite = new UrlSprite;
    if (!sprite->initWithFile(path)) {
        sprite->release();
        std::remove(path.c_str());
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

UrlSprite::~UrlSprite() = default;
