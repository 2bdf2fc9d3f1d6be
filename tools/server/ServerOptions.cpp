/*
 * Turns the command line into ServerOptions, or into a help request or an error message.
 * ParseServerOptions walks the arguments from left to right, splits off or fetches each value,
 * stores the text options itself and hands the numeric ones to SetInteger for range checking. A
 * repeated option overwrites the earlier value, and the first error ends the parse.
 */
#include "tools/server/ServerOptions.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace tools::server {
namespace {

// The whole text must be one number: 80x stops before the x, and a leading space or plus sign is
// not accepted. Overflow is reported through `ec`, so it cannot wrap into the allowed range.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t low, int64_t high) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

struct IntegerOption {
    std::string_view name;
    int64_t low;
    int64_t high;
};

// One hundred years of 365 days, 3153600000 seconds. That exceeds a 32-bit int, so the product
// starts from an int64_t.
constexpr int64_t kDayLimit = int64_t{100} * 365 * 24 * 3600;

ParsedOptions Failure(std::string message) {
    ParsedOptions parsed;
    parsed.outcome = ParsedOptions::Outcome::Error;
    parsed.error = std::move(message);
    return parsed;
}

// Stores an integer option; returns an error message or empty on success.
std::string SetInteger(ServerOptions& options, std::string_view name, std::string_view value) {
    static constexpr IntegerOption kLimits[] = {
        {"--port", 0, 65535},
        {"--timeout", 1, 3600},
        {"--max-connections", 1, 10000},
        {"--time-offset", -kDayLimit, kDayLimit},
    };
    // A new numeric option needs a row in this table, an assignment below and an entry in
    // TakesValue; without the last it is refused before getting here.
    for (const IntegerOption& limit : kLimits) {
        if (limit.name != name) continue;
        const std::optional<int64_t> number = ParseInteger(value, limit.low, limit.high);
        if (!number) {
            return std::string(name) + ": expected a whole number from " + std::to_string(limit.low) + " to " +
                   std::to_string(limit.high) + ", got '" + std::string(value) + "'";
        }
        // The limits in the table keep these three values small enough for the casts to int.
        if (name == "--port") options.port = static_cast<int>(*number);
        if (name == "--timeout") options.timeoutSeconds = static_cast<int>(*number);
        if (name == "--max-connections") options.maxConnections = static_cast<int>(*number);
        if (name == "--time-offset") options.timeOffsetSeconds = *number;
        return {};
    }
    return "unknown option '" + std::string(name) + "'";
}

bool TakesValue(std::string_view name) {
    return name == "--root" || name == "--bind" || name == "--port" || name == "--timeout" ||
           name == "--max-connections" || name == "--time-offset";
}

} // namespace

ParsedOptions ParseServerOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Takes effect at once, so mistakes after it are not reported, while one before it has
        // already ended the parse.
        if (arg == "--help" || arg == "-h") {
            parsed.outcome = ParsedOptions::Outcome::Help;
            return parsed;
        }
        if (arg == "--quiet") {
            parsed.options.quiet = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only the first equals sign splits, so --root=a=b gives the value a=b.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        // Also catches --quiet=1, since --quiet matches only as a bare word and takes no value.
        if (!TakesValue(name)) return Failure("unknown option '" + std::string(arg) + "'");
        if (!value) {
            if (i + 1 >= args.size()) return Failure(std::string(name) + ": missing value");
            // The next argument is taken whatever it looks like. This lets "--time-offset -60"
            // work, but "--root --quiet" also names a folder called --quiet.
            value = args[++i];
        }
        if (name == "--root" || name == "--bind") {
            if (value->empty()) return Failure(std::string(name) + ": empty value");
            (name == "--root" ? parsed.options.root : parsed.options.bind) = std::string(*value);
            continue;
        }
        if (std::string error = SetInteger(parsed.options, name, *value); !error.empty()) return Failure(error);
    }
    // The outcome is still Run here, and options that were not given keep their defaults from
    // ServerOptions.
    return parsed;
}

// The defaults in this text are typed by hand and must be changed together with the initialisers
// in ServerOptions.
std::string ServerHelpText(const std::string& programName) {
    return "Usage: " + programName + " [options]\n"
           "Serves the built web game and its time endpoint (/time.php).\n"
           "\n"
           "  --root DIR              folder to serve (default: current folder)\n"
           "  --bind ADDR             address to listen on (default: 127.0.0.1)\n"
           "  --port N                port (default: 8080; 0 picks a free port)\n"
           "  --timeout SECONDS       drop clients whose request head takes longer, or that stay\n"
           "                          idle or stalled this long (default: 10)\n"
           "  --max-connections N     connections held at once; later ones get 503 (default: 64)\n"
           "  --time-offset SECONDS   shift the clock of /time.php (default: 0)\n"
           "  --quiet                 no line per request\n"
           "  --help                  this text\n";
}

} // namespace tools::server
