/*
 * Performs GET requests away from the calling thread. Fetch queues a job, the worker in Run takes
 * jobs in order, one at a time, and Poll hands the results to their callbacks on its caller's
 * thread. One mutex guards both queues and the stop flag; it is held neither during a request nor
 * during a callback.
 */
#include "engine/net/native/HttpGetText.h"

#include <httplib.h>

#include <charconv>

namespace engine {

HttpGetText::HttpGetText() : HttpGetText(Limits{}) {}

// `worker` is the last member declared, so the mutex and the queues exist before Run touches them.
HttpGetText::HttpGetText(Limits chosen) : limits(chosen), worker([this] { Run(); }) {}

HttpGetText::~HttpGetText() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the lock; otherwise the worker could test the flag, miss the notification and
        // sleep on, and join would hang.
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void HttpGetText::Fetch(const std::string& url, Callback callback) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending.push_back(Job{url, std::move(callback), {}});
    }
    wake.notify_one();
}

void HttpGetText::Poll() {
    std::vector<Job> finished;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Swapped out so callbacks run unlocked: one that calls Fetch would otherwise lock the
        // same mutex twice.
        finished.swap(done);
    }
    for (Job& job : finished)
        if (job.callback) job.callback(job.result);
}

bool HttpGetText::SplitUrl(const std::string& url, std::string& host, int& port, std::string& path) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    const std::size_t hostStart = scheme.size();
    std::size_t slash = url.find('/', hostStart);
    if (slash == std::string::npos) slash = url.size();
    std::string authority = url.substr(hostStart, slash - hostStart);
    path = slash < url.size() ? url.substr(slash) : "/";
    port = 80;
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string::npos) {
        const char* first = authority.data() + colon + 1;
        const char* last = authority.data() + authority.size();
        auto [end, ec] = std::from_chars(first, last, port);
        // The digits must fill the whole rest of the authority, so "host:" and "host:80x" are both
        // refused.
        if (ec != std::errc() || end != last || first == last || port <= 0 || port > 65535) return false;
        authority.resize(colon);
    }
    host = authority;
    return !host.empty();
}

FetchResult HttpGetText::Get(const std::string& url) const {
    FetchResult result;
    std::string host, path;
    int port = 0;
    if (!SplitUrl(url, host, port, path)) {
        result.error = "not a plain http address: " + url;
        return result;
    }
    httplib::Client client(host, port);
    client.set_connection_timeout(limits.timeoutSeconds, 0);
    client.set_read_timeout(limits.timeoutSeconds, 0);
    client.set_write_timeout(limits.timeoutSeconds, 0);
    std::string body;
    bool tooBig = false;
    httplib::Result reply = client.Get(path, [&](const char* data, std::size_t length) {
        // A body of exactly the limit passes. Returning false makes the client give up the
        // transfer.
        if (body.size() + length > limits.maxBodyBytes) {
            tooBig = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    // Tested before the reply, because a transfer cancelled above also comes back as a failed one.
    if (tooBig) {
        result.error = "reply larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
        return result;
    }
    if (!reply) {
        result.error = "no reply: " + httplib::to_string(reply.error());
        return result;
    }
    result.status = reply->status;
    if (reply->status < 200 || reply->status > 299) {
        result.error = "HTTP status " + std::to_string(reply->status);
        return result;
    }
    result.ok = true;
    result.body = std::move(body);
    return result;
}

void HttpGetText::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
            // Stopping wins over waiting jobs, which are dropped without their callbacks being
            // called.
            if (stopping) return;
            job = std::move(pending.front());
            pending.pop_front();
        }
        job.result = Get(job.url);
        std::lock_guard<std::mutex> lock(mutex);
        done.push_back(std::move(job));
    }
}

} // namespace engine
