#pragma once
// libcurl's easy interface, loaded the first time a picture is downloaded.

#include <curl/curl.h>

// Most runs download nothing, and libcurl brings a TLS stack and a few dozen
// more shared libraries with it: linked, they all load (and relocate) before
// the first frame. Opened on demand they cost nothing until a download.
class CurlLibrary {
public:
    // The library with its functions; null, logged once, when it cannot be loaded.
    static const CurlLibrary* get();

    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
};
