/*
 * Starts the real server program for each test and talks to it over loopback sockets. SetUp writes
 * a small site, starts a server on a free port and notes which port it got; the tests then send
 * requests through the raw HTTP helpers and check the replies, their timing and the server's log.
 * Tests that need other options start more servers through the fixture. TearDown stops those still
 * running and expects exit code 0.
 */
#include <atomic>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/tools/server/RawHttp.h"
#include "tests/tools/server/ServerProcess.h"
#include "tests/tools/server/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Given to each server the fixture starts; the limit test holds three times as many connections
// open, 24.
constexpr int kMaxConnections = 8;

// A temp root with a small game build beside a secret the server must never hand out.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("secret.txt", "TOP-SECRET");
        dir.Write("root/index.html", "<p>home</p>");
        // The length is spelled out because the data begins with a NUL byte, which would end a
        // plain C string at once.
        dir.Write("root/game.wasm", std::string("\0asm\1\0\0\0", 8));
        dir.Write("root/sw.js", "self.x=1;");
        dir.Write("root/app.webmanifest", "{}");
        dir.Write("root/art/bird.png", "PNGDATA");
        dir.Write("root/sub/index.html", "<p>sub</p>");
        dir.Write("root/nolist/a.txt", "a");
        // This link sits inside the root but leads to the secret, so the path text alone looks
        // harmless.
        fs::create_symlink("../secret.txt", dir.Path() / "root/leak.txt");
        server = Start({});
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // port.
        ASSERT_TRUE(server->Started()) << "first line: '" << server->FirstLine() << "'\n" << server->Log();
        port = server->Port();
    }

    // Every server must still be alive and stop cleanly: a crash or a sanitizer report fails the test.
    void TearDown() override {
        for (const std::unique_ptr<ServerProcess>& process : processes) {
            if (process->Running()) {
                EXPECT_EQ(process->Stop(SIGTERM), 0) << process->Log();
            }
        }
    }

    // Started servers belong to the fixture, which stops them.
    ServerProcess* Start(std::vector<std::string> extra) {
        // Port 0 lets the system pick a free port, so several servers can run side by side. The
        // timeout of 1 second keeps the tests that wait for a drop short.
        std::vector<std::string> args = {"--root", (dir.Path() / "root").string(), "--port", "0", "--timeout", "1",
                                         "--max-connections", std::to_string(kMaxConnections)};
        // The extra options go last and have to win over the defaults: the limit test passes
        // --timeout 5 after the 1 given above.
        args.insert(args.end(), extra.begin(), extra.end());
        // Each server gets its own log, server1.log for the one from SetUp, so a search in one
        // never finds lines of another.
        const std::string log = (dir.Path() / ("server" + std::to_string(++started) + ".log")).string();
        // Holding the processes by unique_ptr keeps the returned pointers, `server` among them,
        // valid when the vector grows.
        processes.push_back(std::make_unique<ServerProcess>(args, log));
        return processes.back().get();
    }

    // Declared before processes and therefore destroyed after them, so the folder outlasts the
    // objects whose servers read from it.
    TempDir dir;
    int started = 0;
    std::vector<std::unique_ptr<ServerProcess>> processes;
    ServerProcess* server = nullptr;
    int port = 0;
};

// Also false for empty text, signs, spaces and line ends, so a time reply with a trailing newline
// fails.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST_F(ServerTest, FirstLineNamesTheRootAndTheRealPort) {
    // The server prints the resolved root, so the expected path is made canonical as well; the
    // temp folder may itself lie behind a link.
    const std::string expected = "gribblet-server: serving " + fs::canonical(dir.Path() / "root").string() +
                                 " on http://127.0.0.1:" + std::to_string(port) + "/";
    EXPECT_EQ(server->FirstLine(), expected);
}

TEST_F(ServerTest, TimeIsBareDigitsCloseToNow) {
    const RawReply reply = Get(port, "/time.php");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Header("content-type"), "text/plain");
    EXPECT_EQ(reply.Header("cache-control"), "no-store");
    ASSERT_TRUE(AllDigits(reply.body)) << "'" << reply.body << "'";
    // Two seconds of slack cover the gap between the server's look at the clock and this one.
    EXPECT_NEAR(std::stoll(reply.body), static_cast<long long>(std::time(nullptr)), 2);
    EXPECT_TRUE(AllDigits(Get(port, "/time.php?nocache=123").body));
}

TEST_F(ServerTest, TimeOffsetShiftsTheClock) {
    ServerProcess* shifted = Start({"--time-offset", "86400"});
    ASSERT_TRUE(shifted->Started());
    const RawReply reply = Get(shifted->Port(), "/time.php");
    ASSERT_TRUE(AllDigits(reply.body)) << "'" << reply.body << "'";
    // 86400 seconds are one day, far beyond the slack of 2, so an ignored option cannot pass.
    EXPECT_NEAR(std::stoll(reply.body), static_cast<long long>(std::time(nullptr)) + 86400, 2);
}

TEST_F(ServerTest, ServesFilesWithTheirTypeAndCachePolicy) {
    const struct {
        const char* target;
        const char* type;
        const char* cache;
        // A std::string, unlike the other columns, because the wasm body holds NUL bytes.
        std::string body;
    } cases[] = {
        {"/", "text/html; charset=utf-8", "no-cache", "<p>home</p>"},
        {"/sub/", "text/html; charset=utf-8", "no-cache", "<p>sub</p>"},
        {"/game.wasm", "application/wasm", "public, max-age=3600", std::string("\0asm\1\0\0\0", 8)},
        {"/sw.js", "text/javascript; charset=utf-8", "no-cache", "self.x=1;"},
        {"/app.webmanifest", "application/manifest+json", "no-cache", "{}"},
        {"/art/bird.png?v=2", "image/png", "public, max-age=3600", "PNGDATA"},
    };
    for (const auto& c : cases) {
        const RawReply reply = Get(port, c.target);
        EXPECT_EQ(reply.status, 200) << c.target;
        EXPECT_EQ(reply.Header("content-type"), c.type) << c.target;
        EXPECT_EQ(reply.Header("cache-control"), c.cache) << c.target;
        EXPECT_EQ(reply.body, c.body) << c.target;
    }
    // The reply can arrive before its log line is written, so the check waits for it. 8 B is the
    // size of the wasm body.
    EXPECT_TRUE(server->WaitForLog("GET /game.wasm 200 8 B "));
}

TEST_F(ServerTest, LargeFileArrivesWhole) {
    // 3 << 20 is 3145728 bytes, far more than a single recv of the client takes.
    std::string big(3 << 20, '\0');
    // Adding i / 4096 shifts the pattern by one from block to block, so a lost or doubled block
    // shows up: byte 0 is 0, while byte 4096 is 1, as 4096 * 7 is a multiple of 256.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 4096);
    // Written while the server is already running, so the file has to be found at request time.
    dir.Write("root/game.data", big);
    const RawReply reply = Get(port, "/game.data");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Header("content-type"), "application/octet-stream");
    // Compared inside EXPECT_TRUE so that a failure prints the size and not megabytes of binary
    // data.
    EXPECT_TRUE(reply.body == big) << "got " << reply.body.size() << " bytes";
}

TEST_F(ServerTest, FolderWithoutIndexIsNotListed) {
    RawReply reply = Get(port, "/nolist/");
    EXPECT_EQ(reply.status, 404);
    // An error page must not give away the names in the folder either.
    EXPECT_EQ(reply.body.find("a.txt"), std::string::npos);
    reply = Get(port, "/sub");
    EXPECT_EQ(reply.status, 301);
    EXPECT_EQ(reply.Header("location"), "/sub/");
}

TEST_F(ServerTest, HostilePathsAreRefusedAndLogged) {
    const char* targets[] = {
        "/../secret.txt",       "/sub/../../secret.txt", "/%2e%2e/secret.txt", "/%2E%2e%2fsecret.txt",
        "/..%2fsecret.txt",     "/%2fetc/passwd",        "//etc/passwd",        "/..\\secret.txt",
        "/%5c..%5csecret.txt",  "/index.html%00.txt",    "/leak.txt",           "/art/../../secret.txt",
    };
    for (const char* target : targets) {
        const RawReply reply = Get(port, target);
        // Either refusal will do here; what matters is that the secret's text never appears in the
        // body.
        EXPECT_TRUE(reply.status == 403 || reply.status == 404) << target << " -> " << reply.status;
        EXPECT_EQ(reply.body.find("TOP-SECRET"), std::string::npos) << target;
    }
    EXPECT_TRUE(server->WaitForLog("GET /../secret.txt 403 "));
    EXPECT_TRUE(server->WaitForLog("GET /leak.txt 403 "));
    // The log writes a backslash as \x5c. The doubled backslash in this literal stands for the
    // single one in the log.
    EXPECT_TRUE(server->WaitForLog("GET /..\\x5csecret.txt 403 "));
    // An absolute-form target is not a path under the root either.
    const std::string absolute = "GET http://127.0.0.1/../secret.txt HTTP/1.1\r\nConnection: close\r\n\r\n";
    EXPECT_EQ(ParseReply(Exchange(port, absolute)).status, 400);
}

TEST_F(ServerTest, HeadHasTheLengthButNoBody) {
    // Uses a socket directly because Get returns only the parsed reply, and for HEAD that has an
    // empty body even if the server sent one. The raw bytes must end with the blank line.
    const int fd = ConnectLocal(port);
    ASSERT_GE(fd, 0);
    const std::string request = "HEAD /art/bird.png HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    const ReadResult result = ReadUntilClosed(fd, 3s);
    close(fd);
    EXPECT_TRUE(result.closed);
    const RawReply reply = ParseReply(result.data, true);
    EXPECT_EQ(reply.status, 200);
    // PNGDATA is 7 bytes long: HEAD announces the length a GET would deliver.
    EXPECT_EQ(reply.Header("content-length"), "7");
    EXPECT_TRUE(result.data.ends_with("\r\n\r\n")) << result.data;
}

TEST_F(ServerTest, OtherMethodsGet405) {
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        // The file exists, so the 405 is due to the method and not to the path.
        RawReply reply = Get(port, "/index.html", method);
        EXPECT_EQ(reply.status, 405) << method;
        EXPECT_EQ(reply.Header("allow"), "GET, HEAD") << method;
    }
}

TEST_F(ServerTest, KeepAliveAnswersPipelinedRequestsInOrder) {
    // All three requests go out together. The second carries a 3-byte body that the server must
    // skip, or the third would begin with "abcGET" and be refused.
    const std::string raw = Exchange(port,
                                     "GET /sw.js HTTP/1.1\r\nHost: x\r\n\r\n"
                                     "GET /time.php HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc"
                                     "GET /art/bird.png HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    size_t used = 0;
    const RawReply first = ParseReply(raw, false, &used);
    std::string_view rest = std::string_view(raw).substr(used);
    const RawReply second = ParseReply(rest, false, &used);
    // used counts from the start of the view that was parsed, so this cut is made on rest and not
    // on raw.
    rest = rest.substr(used);
    const RawReply third = ParseReply(rest);
    EXPECT_EQ(first.body, "self.x=1;");
    EXPECT_TRUE(AllDigits(second.body)) << second.body;
    EXPECT_EQ(third.body, "PNGDATA");
    // Only the third request asks to close, which also ends the read in Exchange before its
    // five-second limit.
    EXPECT_EQ(third.Header("connection"), "close");
}

TEST_F(ServerTest, SilentClientIsDroppedAfterTheTimeout) {
    const int fd = ConnectLocal(port);
    ASSERT_GE(fd, 0);
    const ReadResult result = ReadUntilClosed(fd, 5s);
    close(fd);
    EXPECT_TRUE(result.closed);
    // The server runs with a timeout of 1 second: 900 ms allows for rounding, and 3 s for a slow
    // machine.
    EXPECT_GE(result.elapsed, 900ms);
    EXPECT_LE(result.elapsed, 3s);
}

TEST_F(ServerTest, TricklingClientIsDroppedWhenTheHeadTakesTooLong) {
    const int fd = ConnectLocal(port);
    ASSERT_GE(fd, 0);
    const std::string head = "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    ASSERT_EQ(send(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    const auto start = std::chrono::steady_clock::now();
    bool dropped = false;
    // One byte every 50 ms would keep any per-read timeout happy for as long as it goes on.
    while (!dropped && std::chrono::steady_clock::now() - start < 5s) {
        const char byte = 'a';
        // A failed send and a close seen while reading both mean dropped. The 50 ms read also sets
        // the pace of the loop.
        dropped = send(fd, &byte, 1, MSG_NOSIGNAL) != 1 || ReadUntilClosed(fd, 50ms).closed;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    close(fd);
    EXPECT_TRUE(dropped);
    // Holds only if the limit covers the head as a whole, counted from its start, and is not
    // renewed by each byte.
    EXPECT_LE(elapsed, 3s);
    EXPECT_TRUE(server->WaitForLog(" 408 0 B "));
}

TEST_F(ServerTest, OversizedHeadAndBodyAreRefused) {
    const std::string fill(20000, 'a');
    EXPECT_EQ(ParseReply(Exchange(port, "GET / HTTP/1.1\r\nX-Fill: " + fill + "\r\n\r\n")).status, 431);
    // Far more than the server reads before it answers: the reply must survive the unread rest.
    EXPECT_EQ(ParseReply(Exchange(port, "GET / HTTP/1.1\r\nX-Fill: " + fill + fill + fill + fill + fill)).status, 431);
    // Only the head is sent, so the 413 has to come from the announced length, without waiting for
    // a body.
    EXPECT_EQ(ParseReply(Exchange(port, "GET / HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n")).status, 413);
    // After the refusals the server must still answer an ordinary request.
    EXPECT_EQ(Get(port, "/").status, 200);
}

TEST_F(ServerTest, ConnectionsPastTheLimitDoNotHangIt) {
    // A longer timeout keeps the silent clients in place for the whole test.
    ServerProcess* full = Start({"--timeout", "5"});
    ASSERT_TRUE(full->Started());
    // Hides the fixture's port, so the rest of this test talks to the full server.
    const int port = full->Port();
    std::vector<int> held;
    // Opens 24 connections against a limit of 8. Connecting can succeed past the limit because the
    // system completes the handshake before the server accepts.
    for (int i = 0; i < kMaxConnections * 3; ++i) {
        const int fd = ConnectLocal(port);
        ASSERT_GE(fd, 0);
        held.push_back(fd);
    }
    // The server is full of silent clients: a new one is turned away at once, not left waiting.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Get(port, "/index.html").status, 503);
    EXPECT_LE(std::chrono::steady_clock::now() - start, 2s);

    std::atomic<int> answered {0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 24; ++i) {
        clients.emplace_back([&] {
            const int status = Get(port, "/art/bird.png").status;
            // Both answers are fine, but one must come: a connection that is cut or left hanging
            // gives status 0 and is not counted. The counter is atomic because 24 threads share
            // it.
            if (status == 200 || status == 503) ++answered;
        });
    }
    // The threads use answered and port by reference, so they must end before the count is read
    // and before the test returns.
    for (std::thread& t : clients) t.join();
    EXPECT_EQ(answered.load(), 24);

    for (const int fd : held) close(fd);
    int status = 0;
    // A slot is free only once the server has noticed the close, so the request is repeated up to
    // 100 times, 20 ms apart, about two seconds of waiting in all.
    for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
        status = Get(port, "/index.html").status;
        if (status != 200) std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(status, 200);
}

TEST_F(ServerTest, SignalsStopItCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        ServerProcess* other = Start({});
        ASSERT_TRUE(other->Started());
        // Left open and silent on purpose: a client in mid-connection must not keep the server
        // from stopping.
        const int idle = ConnectLocal(other->Port());
        EXPECT_EQ(other->Stop(signal), 0) << signal;
        EXPECT_NE(other->Log().find("gribblet-server: stopped"), std::string::npos) << other->Log();
        if (idle >= 0) close(idle);
    }
}

TEST_F(ServerTest, QuietKeepsRequestsOutOfTheLog) {
    ServerProcess* quiet = Start({"--quiet"});
    ASSERT_TRUE(quiet->Started());
    EXPECT_EQ(Get(quiet->Port(), "/../secret.txt").status, 403);
    // Stopping first means the log is finished when it is searched. The refused path contains
    // "secret", so its absence shows that the request was not logged.
    EXPECT_EQ(quiet->Stop(SIGTERM), 0);
    EXPECT_EQ(quiet->Log().find("secret"), std::string::npos) << quiet->Log();
}

TEST_F(ServerTest, BadStartArgumentsAreNamed) {
    const std::string missing = (dir.Path() / "missing").string();
    // Exit code 2 stands for a value refused as an argument, 1 for a start that fails on a missing
    // root, an unusable address or a port already taken, here by the fixture's own server.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string named;
    } cases[] = {
        {{"--root", missing, "--port", "0"}, 1, missing},
        {{"--port", "70000"}, 2, "--port"},
        {{"--bind", "not an address", "--port", "0"}, 1, "not an address"},
        {{"--port", std::to_string(port), "--root", dir.Path().string()}, 1, std::to_string(port)},
    };
    const std::string log = (dir.Path() / "bad.log").string();
    for (const auto& c : cases) {
        EXPECT_EQ(RunServerToExit(c.args, log), c.exitCode) << c.named;
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The message must repeat the offending value or option, so that the user can see which
        // argument was wrong.
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
    }
}

} // namespace
