#include "UrlSprite.h"

#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <cstring>
#include <curl/curl.h>

namespace {

// The transfer copies the URL into a buffer of this many bytes, terminator included.
constexpr std::size_t urlBufferSize = 300;
// The transfer runs on the GL thread: bound how long it may hold it.
constexpr long connectTimeoutSeconds = 10;
constexpr long transferTimeoutSeconds = 30;

std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* file)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file));
}

// True when the whole resource arrived in the file at `path`.
bool download(const char* url, const std::string& path)
{
    CURL* handle = curl_easy_init();
    if (!handle)
        return false;
    bool ok = false;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        char buffer[urlBufferSize];
        std::snprintf(buffer, sizeof buffer, "%s", url);
        curl_easy_setopt(handle, CURLOPT_URL, buffer);
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, file);
        // A URL from outside must not reach local files or other services.
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, transferTimeoutSeconds);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        // An error page is no picture.
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
        ok = curl_easy_perform(handle) == CURLE_OK;
        if (std::fclose(file) != 0)
            ok = false;
    }
    curl_easy_cleanup(handle);
    return ok;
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
    // A failed transfer must not come back as the picture an earlier one cached.
    if (!download(url, path))
        return nullptr;
    auto* sprite = new UrlSprite;
    if (!sprite->initWithFile(path)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

UrlSprite::~UrlSprite() = default;
