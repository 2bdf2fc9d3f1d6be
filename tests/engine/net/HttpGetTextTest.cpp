/*
 * Checks the HTTP text fetcher against real sockets on the loopback address: the project's own
 * server process, a local httplib server with awkward replies, and a port without a listener.
 * Fetch starts a request and Poll delivers its result, so the tests drive a small loop that stands
 * in for the game loop. FetchOnce wraps that loop for tests that need just the answer. Other tests
 * look at the frame count or at the calling thread, to show that a request neither blocks the loop
 * nor calls back outside Poll.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/native/HttpGetText.h"
#include "tests/tools/server/ServerProcess.h"
#include "tests/tools/server/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls like a game loop would, one "frame" per millisecond, until the answer comes.
// Counts the frames so a test can see that the loop kept going while the request ran.
struct Frames {
    // Empty until the callback fills it, which is also what ends the loop.
    std::optional<engine::FetchResult> result;
    int count = 0;

    // Gives up after the limit and leaves the result empty, so a lost answer fails the test
    // instead of hanging it. The steady clock keeps the limit right even if the system time is
    // changed.
    void Run(engine::TextFetcher& fetcher, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto end = Clock::now() + limit;
        while (!result && Clock::now() < end) {
            fetcher.Poll();
            ++count;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

engine::FetchResult FetchOnce(engine::HttpGetText& fetcher, const std::string& url, int* frames = nullptr) {
    Frames loop;
    fetcher.Fetch(url, [&loop](const engine::FetchResult& r) { loop.result = r; });
    loop.Run(fetcher);
    if (frames != nullptr) *frames = loop.count;
    // An EXPECT, because the fatal ASSERT macros work only in functions returning void. After a
    // timeout the caller gets a default FetchResult.
    EXPECT_TRUE(loop.result.has_value()) << url << " never answered";
    return loop.result.value_or(engine::FetchResult{});
}

TEST(HttpGetText, ReadsTheTimeFromTheGameServer) {
    TempDir dir;
    dir.Write("root/index.html", "x");
    // Port 0 lets the system pick a free port, which server.Port() reports afterwards, so parallel
    // runs don't collide.
    ServerProcess server({"--root", (dir.Path() / "root").string(), "--port", "0", "--time-offset", "1000"},
                         (dir.Path() / "server.log").string());
    ASSERT_TRUE(server.Started()) << server.Log();

    engine::HttpGetText fetcher;
    // Taken before the request, so it is a lower bound for the served time. If it reads 5000, the
    // offset of 1000 puts the answer between 6000 and 6005, with five seconds allowed for a slow
    // machine.
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    const engine::FetchResult result =
        FetchOnce(fetcher, "http://127.0.0.1:" + std::to_string(server.Port()) + "/time.php");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    const long long served = std::stoll(result.body);
    EXPECT_GE(served, before + 1000);
    EXPECT_LE(served, before + 1000 + 5);
    EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Log();
}

// A local server that misbehaves in the ways a real one can.
class BadServer : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            // A body that would pass as a time, sent with a failing status: the expected empty
            // result body shows that the status decides.
            res.set_content("1700000000", "text/plain");
        });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // One MiB of digits, sixteen times the 65536 bytes named in the expected error.
            res.set_content(std::string(1024 * 1024, '7'), "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply for up to 3 seconds, but looks at the stop flag every 10 ms so that
            // a finished test need not sit out the rest.
            const auto end = Clock::now() + std::chrono::seconds(3);
            while (!stopping && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("1", "text/plain");
        });
        server.Get("/decimal", [](const httplib::Request&, httplib::Response& res) { res.set_content("123.5", "text/plain"); });
        // Binding comes before the thread starts, so the port number is known here and can be
        // asserted before anything listens.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Set before stopping and joining; otherwise a /slow handler still at work could hold up
        // the join for the rest of its 3 seconds.
        stopping = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    std::thread thread;
    // Atomic because the test thread sets it while a server thread reads it.
    std::atomic<bool> stopping{false};
    int port = 0;
};

TEST_F(BadServer, ErrorsAndOversizedRepliesFail) {
    engine::HttpGetText fetcher;
    struct Case {
        const char* path;
        bool ok;
        int status;
        const char* errorPart;
        const char* body;
    };
    const Case cases[] = {
        {"/500", false, 500, "HTTP status 500", ""},
        {"/missing", false, 404, "HTTP status 404", ""},
        {"/huge", false, 0, "larger than 65536", ""},
        {"/empty", true, 200, "", ""}, // the transport is fine; the caller rejects the text
        {"/decimal", true, 200, "", "123.5"},
    };
    for (const Case& c : cases) {
        const engine::FetchResult result = FetchOnce(fetcher, Url(c.path));
        EXPECT_EQ(result.ok, c.ok) << c.path;
        EXPECT_EQ(result.status, c.status) << c.path;
        // An empty errorPart is found at position 0 in whatever string is searched, so for the
        // successful cases this check passes by itself and the other three carry the weight.
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << c.path << ": " << result.error;
        EXPECT_EQ(result.body, c.body) << c.path;
    }
}

TEST_F(BadServer, ASlowServerTimesOutWhileFramesKeepRunning) {
    // The limit of 1 runs out well before the 3 seconds of the /slow handler, so the failure comes
    // from the client side.
    engine::HttpGetText fetcher(engine::HttpGetText::Limits{1, 64 * 1024});
    int frames = 0;
    const auto start = Clock::now();
    const engine::FetchResult result = FetchOnce(fetcher, Url("/slow"), &frames);
    const auto waited = Clock::now() - start;
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.error.find("no reply"), std::string::npos) << result.error;
    // Slightly under the full second, to leave room for timer differences while still ruling out
    // an immediate failure.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    // A blocked loop would have polled once or twice; a free one polls every millisecond or so.
    EXPECT_GT(frames, 100);
}

// A port nobody listens on: bound without listening, then closed.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The zeroed address has port 0, so bind picks a free port and getsockname reads back which
    // one. If either call fails, the function returns 0, which the caller asserts against.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

TEST(HttpGetText, NoServerAndBadAddressesFail) {
    const int closedPort = ClosedPort();
    ASSERT_GT(closedPort, 0);
    engine::HttpGetText fetcher;
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/time.php",
                                  std::string("https://127.0.0.1/time.php"), std::string("ftp://x/"),
                                  std::string("http://127.0.0.1:99999/")}) {
        // Malformed and unsupported addresses must also answer through the callback, since
        // FetchOnce fails the test when no answer arrives.
        const engine::FetchResult result = FetchOnce(fetcher, url);
        EXPECT_FALSE(result.ok) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
}

TEST(HttpGetText, SplitsPlainHttpAddresses) {
    std::string host, path;
    int port = 0;
    ASSERT_TRUE(engine::HttpGetText::SplitUrl("http://127.0.0.1:8080/time.php", host, port, path));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 8080);
    EXPECT_EQ(path, "/time.php");
    // With neither port nor path given, the HTTP default port 80 and the root path are filled in.
    ASSERT_TRUE(engine::HttpGetText::SplitUrl("http://localhost", host, port, path));
    EXPECT_EQ(port, 80);
    EXPECT_EQ(path, "/");
    // An empty host and a port that is not a number are both refused.
    EXPECT_FALSE(engine::HttpGetText::SplitUrl("http://:80/", host, port, path));
    EXPECT_FALSE(engine::HttpGetText::SplitUrl("http://h:x/", host, port, path));
}

TEST(HttpGetText, CallbacksRunOnlyInsidePoll) {
    TempDir dir;
    dir.Write("root/index.html", "x");
    ServerProcess server({"--root", (dir.Path() / "root").string(), "--port", "0"}, (dir.Path() / "s.log").string());
    ASSERT_TRUE(server.Started()) << server.Log();
    engine::HttpGetText fetcher;
    // Atomic so that the test itself stays well defined even if the callback were to run on
    // another thread. The callback stores its thread id before raising the count, so the id is
    // complete once the count reads 1.
    std::atomic<int> calls{0};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id seen;
    fetcher.Fetch("http://127.0.0.1:" + std::to_string(server.Port()) + "/time.php",
                  [&](const engine::FetchResult&) { seen = std::this_thread::get_id(); ++calls; });
    // No Poll happens during this half second, so a callback that ran by itself would show up in
    // the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(calls.load(), 0); // likely finished by now, but it waits for the main loop
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (calls.load() == 0 && Clock::now() < end) {
        fetcher.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(seen, mainThread);
    EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Log();
}

} // namespace
