/*
 * Fetches text over HTTP with Emscripten's fetch API and holds the answers back until the game
 * asks for them. Fetch starts a request, the browser later calls Succeeded or Failed, and Answered
 * turns either into a FetchResult and queues it on the live fetcher. The game's callbacks run only
 * inside Poll.
 */
#include "engine/platform/web/WebTextFetcher.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace engine {
namespace {

WebTextFetcher* live = nullptr; // answers to a fetcher that is gone are dropped

struct Request {
    TextFetcher::Callback callback;
};

// Ends a request's life: the Request allocated in Fetch is deleted here and the fetch is closed,
// whether or not a fetcher is left to take the answer.
void Answered(emscripten_fetch_t* fetch, bool transportOk) {
    auto* request = static_cast<Request*>(fetch->userData);
    FetchResult result;
    result.status = fetch->status;
    if (!transportOk && fetch->status == 0) {
        result.error = "no reply";
    } else if (fetch->status < 200 || fetch->status > 299) {
        // Any status outside 200 to 299 is an error, and its body is not passed on.
        result.error = "HTTP status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > WebTextFetcher::kMaxBodyBytes) {
        result.error = "reply larger than " + std::to_string(WebTextFetcher::kMaxBodyBytes) + " bytes";
    } else {
        result.ok = true;
        result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    if (live != nullptr) live->Finish({std::move(request->callback), std::move(result)});
    delete request;
    emscripten_fetch_close(fetch);
}

void Succeeded(emscripten_fetch_t* fetch) { Answered(fetch, true); }
void Failed(emscripten_fetch_t* fetch) { Answered(fetch, false); }

} // namespace

WebTextFetcher::WebTextFetcher() { live = this; }

WebTextFetcher::~WebTextFetcher() {
    if (live == this) live = nullptr;
}

void WebTextFetcher::Fetch(const std::string& url, Callback callback) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = kTimeoutMilliseconds;
    // Owned by the pending fetch and not by the fetcher, so it stays valid if the fetcher is
    // destroyed first.
    attributes.userData = new Request{std::move(callback)};
    attributes.onsuccess = Succeeded;
    attributes.onerror = Failed;
    emscripten_fetch(&attributes, url.c_str());
}

void WebTextFetcher::Poll() {
    std::vector<Finished> finished;
    // The queue is emptied before any callback runs, so an answer added meanwhile waits for the
    // next Poll and cannot disturb the loop.
    finished.swap(done);
    for (Finished& one : finished)
        if (one.callback) one.callback(one.result);
}

} // namespace engine
