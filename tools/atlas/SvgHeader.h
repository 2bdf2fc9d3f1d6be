#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace atlas {

// Where a region hangs from, as a fraction of its size measured from the bottom-left.
struct Pivot {
    double x = 0.5;
    double y = 0.5;
};

// What the cooker needs from an SVG before rendering it: its size in user units and its pivot.
struct SvgHeader {
    double width = 0;
    double height = 0;
    Pivot pivot;
};

// Parses a data-pivot value such as "0.5 0.1" or "0.5,0.1"; both numbers must lie in [0, 1].
// On failure returns nothing and says why in error.
std::optional<Pivot> ParsePivot(std::string_view text, std::string& error);

// Reads the root <svg> element: width/height (unitless or px), else the viewBox size, and data-pivot.
std::optional<SvgHeader> ReadSvgHeader(std::string_view text, std::string& error);

} // namespace atlas
