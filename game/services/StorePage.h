#pragma once
#include <string>

namespace game {

// The game's page in the app store, opened by "rate us" and by the rating dialog.
// No platform here can hand an address to a browser or store yet, so opening it only logs.
class StorePage {
public:
    static void SetAddress(std::string url) { address = std::move(url); }
    static const std::string& Address() { return address; }
    static void Open();
    static int OpenCount() { return opened; } // how many times it was asked for this run

private:
    static inline std::string address = "https://play.google.com/store/apps/details?id=com.gribblet.game";
    static inline int opened = 0;
};

} // namespace game
