#pragma once
#include "engine/platform/SystemActions.h"

namespace engine {

// The browser: a new tab for addresses; the page's share sheet for a file where the browser
// can share files, else a download of the file and its text on the clipboard.
class WebSystem final : public SystemActions {
public:
    bool OpenUrl(const std::string& url) override;
    Shared ShareFile(const std::string& path, const std::string& mimeType, const std::string& text) override;
    std::string Locale() const override;
    std::string TimeZone() const override;
    bool PrefersReducedMotion() const override;
    void Vibrate(int milliseconds) override;
};

} // namespace engine
