/*
 * Gets the size and pivot of a picture from the opening tag of an SVG, without a full XML parser.
 * ReadSvgHeader has RootTag cut that tag out, ParseAttributes turn it into a map from name to
 * value, and then reads viewBox, width, height and data-pivot from the map. RootTag and
 * SplitNumbers hand out views into the text they were given, so that text must outlive them.
 * ParseNumber and ParseLength only return nullopt on bad input, and their callers word the error.
 */
#include "tools/atlas/SvgHeader.h"

#include <charconv>
#include <cmath>
#include <map>
#include <vector>

namespace atlas {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Splits on whitespace and commas, the separators SVG number lists allow.
std::vector<std::string_view> SplitNumbers(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
        size_t start = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != ',') ++i;
        // A run of separators counts as one, so "0, 1" and "0,,1" both give two parts and no part
        // is ever empty.
        if (i > start) parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

// The whole text must be one number: from_chars stops at the "e" of "12em", end then falls short
// of the text's end, and the value is refused. It also skips no leading whitespace, which is why
// callers split or trim first. The isfinite test is needed because from_chars accepts "inf" and
// "nan".
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A length attribute: a plain number or one in px; other units need a DPI we do not want to guess.
std::optional<double> ParseLength(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    // "24px" becomes "24". With a gap, "24 px" leaves "24 " behind, which ParseNumber refuses.
    if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
    return ParseNumber(text);
}

// Finds the root element's tag, skipping the XML declaration, comments and a doctype.
std::optional<std::string_view> RootTag(std::string_view text, std::string& error) {
    size_t i = 0;
    while (true) {
        i = text.find('<', i);
        if (i == std::string_view::npos) {
            error = "no root element";
            return std::nullopt;
        }
        // Comments must be tested before the general "<!" case: that one ends at the first '>',
        // which in "<!-- a > b -->" lies inside the comment.
        if (text.substr(i, 4) == "<!--") {
            size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos) break;
            i = end + 3;
        } else if (text.substr(i, 2) == "<?" || text.substr(i, 2) == "<!") {
            size_t end = text.find('>', i);
            if (end == std::string_view::npos) break;
            i = end + 1;
        } else {
            // Holds the quote character that is open, or 0 outside a value, so that a '>' inside a
            // quoted value does not end the tag.
            char quote = 0;
            for (size_t j = i + 1; j < text.size(); ++j) {
                char c = text[j];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    // The view leaves out both angle brackets. A self-closing tag keeps its final
                    // '/', which ParseAttributes skips like whitespace.
                    return text.substr(i + 1, j - i - 1);
                }
            }
            break;
        }
    }
    error = "the root element is not closed";
    return std::nullopt;
}

std::optional<std::map<std::string, std::string, std::less<>>> ParseAttributes(std::string_view tag,
                                                                                 std::string& error) {
    std::map<std::string, std::string, std::less<>> attributes;
    size_t i = 0;
    while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '/') ++i;
    // The name must match exactly, in lower case and without a namespace prefix.
    if (tag.substr(0, i) != "svg") {
        error = "the root element is <" + std::string(tag.substr(0, i)) + ">, not <svg>";
        return std::nullopt;
    }
    while (true) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        // The only way out with a result: the tag ran out between attributes, not inside one.
        if (i >= tag.size()) return attributes;
        size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i])) ++i;
        std::string name(tag.substr(nameStart, i - nameStart));
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') {
            error = "attribute " + name + " has no value";
            return std::nullopt;
        }
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
            error = "attribute " + name + " is not quoted";
            return std::nullopt;
        }
        char quote = tag[i++];
        // Only the character that opened the value closes it, so a value in double quotes may hold
        // single ones.
        size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) {
            error = "attribute " + name + " is not closed";
            return std::nullopt;
        }
        // If a name comes twice, the later value replaces the earlier.
        attributes[name] = std::string(tag.substr(i, end - i));
        i = end + 1;
    }
}

} // namespace

std::optional<Pivot> ParsePivot(std::string_view text, std::string& error) {
    std::vector<std::string_view> parts = SplitNumbers(text);
    if (parts.size() != 2) {
        error = "data-pivot \"" + std::string(text) + "\" must be two numbers, x and y";
        return std::nullopt;
    }
    std::optional<double> x = ParseNumber(parts[0]);
    std::optional<double> y = ParseNumber(parts[1]);
    if (!x || !y) {
        error = "data-pivot \"" + std::string(text) + "\" is not two numbers";
        return std::nullopt;
    }
    // Both ends are allowed, so 0 and 1 put the pivot right on an edge.
    if (*x < 0 || *x > 1 || *y < 0 || *y > 1) {
        error = "data-pivot \"" + std::string(text) + "\" lies outside 0..1";
        return std::nullopt;
    }
    return Pivot{*x, *y};
}

std::optional<SvgHeader> ReadSvgHeader(std::string_view text, std::string& error) {
    std::optional<std::string_view> tag = RootTag(text, error);
    if (!tag) return std::nullopt;
    auto attributes = ParseAttributes(*tag, error);
    if (!attributes) return std::nullopt;

    SvgHeader header;
    double viewWidth = 0;
    double viewHeight = 0;
    if (auto box = attributes->find("viewBox"); box != attributes->end()) {
        std::vector<std::string_view> parts = SplitNumbers(box->second);
        std::optional<double> w = parts.size() == 4 ? ParseNumber(parts[2]) : std::nullopt;
        std::optional<double> h = parts.size() == 4 ? ParseNumber(parts[3]) : std::nullopt;
        // The order matters: w and h are empty unless there are exactly four parts, so parts[0]
        // and parts[1] are only read once they are known to exist.
        if (!w || !h || !ParseNumber(parts[0]) || !ParseNumber(parts[1])) {
            error = "viewBox \"" + box->second + "\" is not four numbers";
            return std::nullopt;
        }
        viewWidth = *w;
        viewHeight = *h;
    }
    // One pass for each dimension, writing through a pointer into header. The fallbacks are copied
    // here, so the viewBox has to be read before this loop. With width="48", no height and a
    // viewBox of "0 0 24 24", the size becomes 48 by 24.
    for (auto [name, size, fallback] : {std::tuple{"width", &header.width, viewWidth},
                                        std::tuple{"height", &header.height, viewHeight}}) {
        auto found = attributes->find(name);
        if (found == attributes->end()) {
            *size = fallback;
            continue;
        }
        std::optional<double> length = ParseLength(found->second);
        if (!length) {
            error = std::string(name) + " \"" + found->second + "\" is not a number of user units";
            return std::nullopt;
        }
        *size = *length;
    }
    // Catches a dimension given nowhere, which is still 0 from the fallback, as well as a zero or
    // negative one in the file.
    if (header.width <= 0 || header.height <= 0) {
        error = "no positive size: give width and height or a viewBox";
        return std::nullopt;
    }
    // Without the attribute the pivot keeps its default, the centre.
    if (auto pivot = attributes->find("data-pivot"); pivot != attributes->end()) {
        std::optional<Pivot> parsed = ParsePivot(pivot->second, error);
        if (!parsed) return std::nullopt;
        header.pivot = *parsed;
    }
    return header;
}

} // namespace atlas
