#pragma once
#include <string>

namespace engine {

// What the game asks of the system around it: a page in the browser, the share sheet, and
// where the player is (for the data-protection rules). Desktop, browser and headless each
// install their own; with none installed the requests are only logged.
class SystemActions {
public:
    virtual ~SystemActions() = default;

    // Opens an address in the system's browser; false when it could not be asked.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Hands a file (with a short text) to whatever shares files here. `note` tells the player
    // what happened when no share sheet of the system took over (where the file is).
    struct Shared {
        bool ok = false;
        std::string note;
    };
    virtual Shared ShareFile(const std::string& path, const std::string& mimeType, const std::string& text) = 0;
    // The system's language, as "de_DE.UTF-8" or "de-DE"; empty when unknown.
    virtual std::string Locale() const = 0;
    // The system's time zone, as "Europe/Berlin"; empty when unknown.
    virtual std::string TimeZone() const = 0;
    // Whether the player asked the system for less motion on screen.
    virtual bool PrefersReducedMotion() const { return false; }
    // A short buzz where the device can; nothing elsewhere.
    virtual void Vibrate(int milliseconds) { (void)milliseconds; }
};

// The installed one, else one that logs each request and reads the locale and time zone
// from the environment.
SystemActions& System();
void InstallSystem(SystemActions* actions);

// Logs what it is asked; used headless and when nothing else is installed.
class LoggingSystem : public SystemActions {
public:
    bool OpenUrl(const std::string& url) override;
    Shared ShareFile(const std::string& path, const std::string& mimeType, const std::string& text) override;
    std::string Locale() const override;
    std::string TimeZone() const override;
};

// LC_ALL, LC_MESSAGES, then LANG; "C" and "POSIX" count as unknown.
std::string LocaleFromEnvironment();
// TZ, else the zone /etc/localtime points into, else /etc/timezone.
std::string TimeZoneFromSystem();

} // namespace engine
