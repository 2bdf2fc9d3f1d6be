#pragma once
#include <functional>
#include <string>

namespace engine {

// What came back from one GET. `ok` only for a 2xx reply whose body fits the size bound.
struct FetchResult {
    bool ok = false;
    int status = 0;     // HTTP status, 0 when no reply arrived
    std::string body;
    std::string error;  // why it failed, for the log
};

// Fetches small texts without blocking the frame. Callbacks run inside Poll(), on the thread
// that calls it (the main loop), never on a worker.
class TextFetcher {
public:
    using Callback = std::function<void(const FetchResult&)>;
    virtual ~TextFetcher() = default;
    virtual void Fetch(const std::string& url, Callback callback) = 0;
    virtual void Poll() = 0;
};

// The program's fetcher; null until the platform installs one (requests then fail at once).
TextFetcher* Fetcher();
void InstallFetcher(TextFetcher* fetcher);

} // namespace engine
