#pragma once

namespace game {

// The game's page in the app store, opened by "rate us" and by the rating dialog, at the
// address the services' settings give.
class StorePage {
public:
    static void Open();
    static int OpenCount() { return opened; } // how many times it was asked for this run

private:
    static inline int opened = 0;
};

} // namespace game
