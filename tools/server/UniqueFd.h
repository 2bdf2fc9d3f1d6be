/*
 * Holds a file descriptor that can be moved but not copied, with -1 meaning empty; move assignment
 * and the destructor both go through Reset, so closing happens in one place.
 */
#pragma once
#include <unistd.h>
#include <utility>

namespace tools::server {

// Owns one file descriptor and closes it once.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd(fd) {}
    // The source is left at -1, so its destructor closes nothing.
    UniqueFd(UniqueFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.fd, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    void Reset(int newFd = -1) {
        if (fd >= 0) ::close(fd);
        fd = newFd;
    }

private:
    int fd = -1;
};

} // namespace tools::server
