/*
 * Turns JSON text into a DOM and reports syntax errors as a string instead of an exception.
 * ParseJson drives nlohmann's SAX parser with a DOM builder that stores the error text, then
 * copies that text to the caller.
 */
#include "engine/render/JsonText.h"

namespace engine {
namespace {

// The DOM builder that keeps nlohmann's own message (with line and column) instead of throwing it.
class QuietDomParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit QuietDomParser(nlohmann::json& root) : json_sax_dom_parser(root, false) {}

    // Hides the base handler of the same name. sax_parse is a template on the handler's type, so
    // this one is called without being virtual. Returning false stops the parse.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        message = ex.what();
        const size_t bracket = message.find("] ");
        if (message.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) message.erase(0, bracket + 2);
        failed = true;
        return false;
    }

    bool failed = false;
    std::string message;
};

} // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    out = nlohmann::json();
    QuietDomParser parser(out);
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &parser) && !parser.failed;
    if (!ok) {
        error = parser.message.empty() ? std::string("not valid JSON") : parser.message;
        // Throws away the partly built tree, so a failed parse leaves out as null.
        out = nlohmann::json();
    }
    return ok;
}

const char* JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "something else";
    }
}

} // namespace engine
