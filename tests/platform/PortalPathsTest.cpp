// The portal's request path for a connection, and the local path of the file URIs it answers with.

#include "platform/FileChooserPortal.h"

#include <gtest/gtest.h>

namespace {

using platform::FileChooserPortal;

TEST(PortalPathsTest, TheRequestPathIsTheSendersNameWithoutItsPunctuation)
{
    EXPECT_EQ(FileChooserPortal::requestPath(":1.42", "zarvid1"), "/org/freedesktop/portal/desktop/request/1_42/zarvid1");
    EXPECT_EQ(FileChooserPortal::requestPath(":1.4.2", "t"), "/org/freedesktop/portal/desktop/request/1_4_2/t");
}

TEST(PortalPathsTest, OnlyLocalFileUrisArePaths)
{
    struct Case {
        const char* uri;
        const char* path; // nullptr: not a path
    };
    const Case cases[] = {
        { "file:///home/jo/bear.png", "/home/jo/bear.png" },
        { "file:///home/jo/My%20Pictures/%EA%B3%B0.png", "/home/jo/My Pictures/곰.png" },
        { "file://localhost/tmp/a.png", "/tmp/a.png" },
        // Lower-case hex digits, and a percent sign of its own.
        { "file:///tmp/100%25%2a.png", "/tmp/100%*.png" },
        { "file://otherhost/tmp/a.png", nullptr },
        { "https://example.com/a.png", nullptr },
        { "file:relative.png", nullptr },
        { "file:///tmp/cut%2", nullptr },
        { "file:///tmp/bad%zz.png", nullptr },
        // A zero byte would cut the path short wherever it is used.
        { "file:///tmp/a%00.png", nullptr },
    };
    for (const Case& c : cases) {
        std::optional<std::string> path = FileChooserPortal::pathOfFileUri(c.uri);
        if (c.path)
            EXPECT_EQ(path, std::optional<std::string>(c.path)) << c.uri;
        else
            EXPECT_EQ(path, std::nullopt) << c.uri;
    }
}

} // namespace
