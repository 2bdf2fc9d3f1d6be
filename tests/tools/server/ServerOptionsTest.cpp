/*
 * Checks how a list of command-line arguments becomes options to run with, a help request or an
 * error. Each test hands its arguments straight to ParseServerOptions, so no server process is
 * started, and the rejected inputs run from one table.
 */
#include "tools/server/ServerOptions.h"

#include <gtest/gtest.h>

namespace tools::server {
namespace {

using Outcome = ParsedOptions::Outcome;

TEST(ServerOptions, Defaults) {
    const ParsedOptions p = ParseServerOptions({});
    ASSERT_EQ(p.outcome, Outcome::Run);
    EXPECT_EQ(p.options.root, ".");
    EXPECT_EQ(p.options.bind, "127.0.0.1");
    EXPECT_EQ(p.options.port, 8080);
    EXPECT_EQ(p.options.timeoutSeconds, 10);
    EXPECT_EQ(p.options.maxConnections, 64);
    EXPECT_EQ(p.options.timeOffsetSeconds, 0);
    EXPECT_FALSE(p.options.quiet);
}

TEST(ServerOptions, ReadsEveryOptionInBothForms) {
    // The value after an equals sign may hold colons, as in --bind=::1, or begin with a minus
    // sign, as in --time-offset=-86400.
    const ParsedOptions p = ParseServerOptions({"--root", "web", "--bind=::1", "--port", "0", "--timeout=3",
                                                "--max-connections", "5", "--time-offset=-86400", "--quiet"});
    // A failed parse ends the test here and prints the parser's message, so the checks below never
    // look at options from a rejected list.
    ASSERT_EQ(p.outcome, Outcome::Run) << p.error;
    EXPECT_EQ(p.options.root, "web");
    EXPECT_EQ(p.options.bind, "::1");
    EXPECT_EQ(p.options.port, 0);
    EXPECT_EQ(p.options.timeoutSeconds, 3);
    EXPECT_EQ(p.options.maxConnections, 5);
    EXPECT_EQ(p.options.timeOffsetSeconds, -86400);
    EXPECT_TRUE(p.options.quiet);
}

TEST(ServerOptions, HelpWinsAndListsEveryOption) {
    EXPECT_EQ(ParseServerOptions({"--port", "1", "--help"}).outcome, Outcome::Help);
    EXPECT_EQ(ParseServerOptions({"-h"}).outcome, Outcome::Help);
    const std::string help = ServerHelpText("gribblet-server");
    for (const char* name : {"--root DIR", "--bind ADDR", "--port N", "--timeout SECONDS", "--max-connections N",
                             "--time-offset SECONDS", "--quiet", "--help"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

TEST(ServerOptions, BadArgumentsNameTheOption) {
    // 65536 is one above the largest 16-bit port, and 80x is a number with a letter after it. Port
    // 0 is accepted in the test above, while zero is refused for the timeout and the connection
    // limit.
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--port"}, "--port"},
        {{"--port", "65536"}, "--port"},
        {{"--port", "80x"}, "--port"},
        {{"--port="}, "--port"},
        {{"--timeout", "0"}, "--timeout"},
        {{"--max-connections", "0"}, "--max-connections"},
        {{"--time-offset", "1.5"}, "--time-offset"},
        {{"--root", ""}, "--root"},
        {{"--verbose"}, "--verbose"},
        {{"--quiet=yes"}, "--quiet=yes"},
        {{"stray"}, "stray"},
    };
    for (const auto& c : cases) {
        const ParsedOptions p = ParseServerOptions(c.args);
        EXPECT_EQ(p.outcome, Outcome::Error) << c.named;
        EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
    }
}

} // namespace
} // namespace tools::server
