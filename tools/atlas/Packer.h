#pragma once
#include <string>
#include <vector>

namespace atlas {

struct PackOptions {
    int maxPageWidth = 2048;
    int maxPageHeight = 2048;
    int padding = 2; // a ring this wide around every item, kept free for edge extrusion
};

struct PackItem {
    int width = 0;
    int height = 0;
};

// Where an item landed: the page and the top-left pixel of the item itself (inside its padding ring).
struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct PackPage {
    int width = 0;
    int height = 0;
};

struct PackResult {
    bool ok = false;
    std::string error;
    std::vector<PackPage> pages;       // power-of-two sizes, each as small as its items allow
    std::vector<Placement> placements; // one per item, in input order
};

// Packs items into as few pages as it can; fails only when one item cannot fit on an empty page.
PackResult Pack(const std::vector<PackItem>& items, const PackOptions& options);

} // namespace atlas
