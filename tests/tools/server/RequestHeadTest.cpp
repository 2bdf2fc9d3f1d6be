/*
 * Feeds request text straight to the head parser, without sockets, and checks its three outcomes:
 * Complete with the parsed fields and the count of bytes consumed, Incomplete while more input is
 * needed, and Error with a status and a reason. Each call gets its text from the beginning, so
 * nothing carries over from one call to the next.
 */
#include "tools/server/RequestHead.h"

#include <gtest/gtest.h>
#include <string>

namespace tools::server {
namespace {

// Small enough to overrun with a short string, yet roomy enough for the ordinary heads below.
constexpr size_t kLimit = 1024;

TEST(RequestHead, ParsesAHeadAndLeavesWhatFollows) {
    // The lower-case name and the spaces around 5 must both be tolerated. consumed ends right
    // after the blank line, so the body and the start of the next request are left to the caller.
    const std::string text = "GET /game.js?v=2 HTTP/1.1\r\nHost: 127.0.0.1\r\ncontent-length:  5 \r\n\r\nhelloGET";
    const HeadParse p = ParseRequestHead(text, kLimit);
    ASSERT_EQ(p.state, HeadParse::State::Complete) << p.reason;
    EXPECT_EQ(p.head.method, "GET");
    EXPECT_EQ(p.head.target, "/game.js?v=2");
    EXPECT_EQ(p.head.minorVersion, 1);
    EXPECT_TRUE(p.head.keepAlive);
    EXPECT_EQ(p.head.contentLength, 5u);
    EXPECT_FALSE(p.head.transferEncoding);
    EXPECT_EQ(text.substr(p.consumed), "helloGET");
}

TEST(RequestHead, WaitsForTheBlankLine) {
    const std::string full = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    // Cuts at each length short of the whole, from empty text to one that lacks only the final
    // line feed.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        EXPECT_EQ(ParseRequestHead(full.substr(0, cut), kLimit).state, HeadParse::State::Incomplete) << cut;
    }
    EXPECT_EQ(ParseRequestHead(full, kLimit).state, HeadParse::State::Complete);
}

TEST(RequestHead, AcceptsBareLineFeedsAndLeadingBlankLines) {
    const std::string text = "\r\n\nHEAD /x HTTP/1.0\nConnection: keep-alive\n\n";
    const HeadParse p = ParseRequestHead(text, kLimit);
    ASSERT_EQ(p.state, HeadParse::State::Complete) << p.reason;
    EXPECT_EQ(p.head.method, "HEAD");
    EXPECT_EQ(p.head.minorVersion, 0);
    // HTTP/1.0 closes by default, so only the Connection header can make this true.
    EXPECT_TRUE(p.head.keepAlive);
    // The blank lines skipped at the front count as consumed too.
    EXPECT_EQ(p.consumed, text.size());
}

TEST(RequestHead, ConnectionAndTransferEncoding) {
    // Connection holds a comma-separated list, matched without regard to case; HTTP/1.1 would stay
    // open without the Close in it.
    HeadParse p = ParseRequestHead("GET / HTTP/1.1\r\nConnection: Upgrade, Close\r\n\r\n", kLimit);
    EXPECT_FALSE(p.head.keepAlive);
    p = ParseRequestHead("GET / HTTP/1.0\r\n\r\n", kLimit);
    EXPECT_FALSE(p.head.keepAlive);
    p = ParseRequestHead("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", kLimit);
    EXPECT_TRUE(p.head.transferEncoding);
}

TEST(RequestHead, TooLargeIsRefusedBeforeItEnds) {
    // The fill alone is 1024 bytes, so the text is over the limit with no blank line yet.
    // Answering Incomplete here would let the buffer grow for as long as bytes kept coming.
    const std::string start = "GET / HTTP/1.1\r\nX-Fill: " + std::string(kLimit, 'a');
    HeadParse p = ParseRequestHead(start, kLimit);
    EXPECT_EQ(p.state, HeadParse::State::Error);
    EXPECT_EQ(p.errorStatus, 431);
    p = ParseRequestHead(start + "\r\n\r\n", kLimit);
    EXPECT_EQ(p.errorStatus, 431);
    // Skipped blank lines count against the limit as well: 1025 line feeds are an error, not a
    // reason to wait.
    p = ParseRequestHead(std::string(kLimit + 1, '\n'), kLimit);
    EXPECT_EQ(p.state, HeadParse::State::Error);
}

TEST(RequestHead, RefusesMalformedHeads) {
    // Only HTTP/2.0 gets 505, being well formed but unsupported. The long Content-Length does not
    // fit in 64 bits, and two differing lengths would leave the end of the body in doubt.
    const struct {
        const char* text;
        int status;
    } cases[] = {
        {"GET /\r\n\r\n", 400},
        {"GET  / HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/1.1 extra\r\n\r\n", 400},
        {"G(T / HTTP/1.1\r\n\r\n", 400},
        {"GET /a\x01 HTTP/1.1\r\n\r\n", 400},
        {"GET / FTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET / HTTP/1.1\r\nNoColon\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nBad Name: x\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nX: a\r\n folded\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        const HeadParse p = ParseRequestHead(c.text, kLimit);
        EXPECT_EQ(p.state, HeadParse::State::Error) << c.text;
        EXPECT_EQ(p.errorStatus, c.status) << c.text;
        EXPECT_FALSE(p.reason.empty()) << c.text;
    }
}

} // namespace
} // namespace tools::server
