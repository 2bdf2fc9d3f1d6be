#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/TextFetcher.h"

namespace engine {

// Plain-http GETs on one worker thread; finished requests wait in a queue for Poll().
class HttpGetText : public TextFetcher {
public:
    struct Limits {
        int timeoutSeconds = 5;          // connect and read, each
        std::size_t maxBodyBytes = 64 * 1024;
    };

    HttpGetText();
    explicit HttpGetText(Limits limits);
    ~HttpGetText() override; // waits for the request under way, drops the rest

    void Fetch(const std::string& url, Callback callback) override;
    void Poll() override;

    // Splits "http://host:port/path"; false for anything but plain http.
    static bool SplitUrl(const std::string& url, std::string& host, int& port, std::string& path);

private:
    struct Job {
        std::string url;
        Callback callback;
        FetchResult result;
    };

    void Run();
    FetchResult Get(const std::string& url) const;

    Limits limits;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> pending;
    std::vector<Job> done;
    bool stopping = false;
    std::thread worker;
};

} // namespace engine
