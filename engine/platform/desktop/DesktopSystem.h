#pragma once
#include <vector>

#include "engine/platform/SystemActions.h"

namespace engine {

// The Linux desktop: xdg-open for addresses and files (started directly, never through a
// shell, so an address is one argument whatever it holds) and SDL's clipboard for the text.
class DesktopSystem final : public SystemActions {
public:
    ~DesktopSystem() override;

    bool OpenUrl(const std::string& url) override;
    Shared ShareFile(const std::string& path, const std::string& mimeType, const std::string& text) override;
    std::string Locale() const override { return LocaleFromEnvironment(); }
    std::string TimeZone() const override { return TimeZoneFromSystem(); }

private:
    bool Open(const std::string& target);
    void ReapFinished();
    std::vector<int> children;
};

} // namespace engine
