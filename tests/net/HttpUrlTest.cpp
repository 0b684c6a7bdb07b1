// Resolving names against a base URL, and splitting URLs.
#include <gtest/gtest.h>

#include "net/HttpUrl.h"

namespace Vela {
namespace {

struct ResolveCase {
    const char* base;
    const char* rel;
    const char* expected;
};

TEST(HttpUrlTest, ResolvesRelativeNamesByTheThreeRules) {
    const ResolveCase cases[] = {
        // An absolute name stands alone.
        {"http://h/dir/x.txt", "http://other/y.txt", "http://other/y.txt"},
        {"http://h/dir/x.txt", "https://other/y.txt", "https://other/y.txt"},
        // A rooted name goes on the base's host.
        {"http://h", "/a/b.txt", "http://h/a/b.txt"},
        {"http://h/dir/x.txt", "/a/b.txt", "http://h/a/b.txt"},
        {"http://h:8080/dir/x.txt", "/a", "http://h:8080/a"},
        {"https://h/dir/x.txt", "/a", "https://h/a"},
        {"https://h", "/a", "https://h/a"},
        // A plain name replaces the base's last path component...
        {"http://h/dir/x.txt", "y.txt", "http://h/dir/y.txt"},
        {"http://h/dir/", "ads/a.jpg", "http://h/dir/ads/a.jpg"},
        {"https://h/dir/x.txt", "y.txt", "https://h/dir/y.txt"},
        // ...or goes under the bare host.
        {"http://h", "y.txt", "http://h/y.txt"},
        {"https://h", "y.txt", "https://h/y.txt"},
        {"", "y.txt", "/y.txt"},
        {"http:/", "y.txt", "http://y.txt"},
    };
    for (const ResolveCase& c : cases)
        EXPECT_EQ(ResolveRelativeURL(c.base, c.rel), c.expected) << c.base << " + " << c.rel;
}

struct SplitCase {
    const char* url;
    const char* protocol;
    const char* host;
    int port;
    const char* path;
};

TEST(HttpUrlTest, SplitsProtocolHostPortAndPath) {
    const SplitCase cases[] = {
        {"http://example.com/a/b.txt", "http", "example.com", 80, "/a/b.txt"},
        {"http://example.com", "http", "example.com", 80, "/"},
        {"http://127.0.0.1:8080/x", "http", "127.0.0.1", 8080, "/x"},
        {"http://[::1]:8080/x?y=1", "http", "[::1]", 8080, "/x?y=1"},
        {"http://[::1]/x", "http", "[::1]", 80, "/x"},
        {"https://example.com/x", "https", "example.com", 443, "/x"},
        {"https://example.com:8443", "https", "example.com", 8443, "/"},
        {"example.com/x", "", "example.com", 80, "/x"},
        // What is not a port stays part of the host name, which then cannot resolve.
        {"http://h:0/x", "http", "h:0", 80, "/x"},
        {"http://h:65536/x", "http", "h:65536", 80, "/x"},
        {"http://h:80a/x", "http", "h:80a", 80, "/x"},
        {"http://h:/x", "http", "h:", 80, "/x"},
        {"http://a:1:2/x", "http", "a:1:2", 80, "/x"},
        {"", "", "", 80, "/"},
    };
    for (const SplitCase& c : cases) {
        HttpUrlParts parts = SplitURL(c.url);
        EXPECT_EQ(parts.protocol, c.protocol) << c.url;
        EXPECT_EQ(parts.host, c.host) << c.url;
        EXPECT_EQ(parts.port, c.port) << c.url;
        EXPECT_EQ(parts.path, c.path) << c.url;
    }
}

}  // namespace
}  // namespace Vela
