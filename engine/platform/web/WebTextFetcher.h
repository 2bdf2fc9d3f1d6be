#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/net/TextFetcher.h"

namespace engine {

// The browser's fetch: GETs by the page itself, same-origin rules apply. The answers wait in a
// queue for Poll(), so game code sees them at the same point of the frame as on the desktop.
// Lives for the whole run: a request still out when it goes away is answered into nothing.
class WebTextFetcher : public TextFetcher {
public:
    static constexpr unsigned long kTimeoutMilliseconds = 5000;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    WebTextFetcher();
    ~WebTextFetcher() override;
    void Fetch(const std::string& url, Callback callback) override;
    void Poll() override;

    struct Finished {
        Callback callback;
        FetchResult result;
    };
    void Finish(Finished finished) { done.push_back(std::move(finished)); }

private:
    std::vector<Finished> done;
};

} // namespace engine
