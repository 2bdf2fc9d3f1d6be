/*
 * Turns the command line into options, creates an HttpServer from them and blocks in Run until it
 * returns. SIGINT and SIGTERM reach the server through a file-level pointer, which is set before
 * the handlers are installed. Bad options exit with 2, a server that can't be created with 1.
 */
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/server/HttpServer.h"
#include "tools/server/ServerOptions.h"

namespace {

tools::server::HttpServer* runningServer = nullptr;

void OnSignal(int) {
    if (runningServer != nullptr) runningServer->Stop();
}

void WriteLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

int main(int argc, char** argv) {
    using namespace tools::server;
    const std::string program = "gribblet-server";
    const ParsedOptions parsed = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.outcome == ParsedOptions::Outcome::Help) {
        std::fputs(ServerHelpText(program).c_str(), stdout);
        return 0;
    }
    if (parsed.outcome == ParsedOptions::Outcome::Error) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), parsed.error.c_str());
        return 2;
    }

    std::string error;
    std::unique_ptr<HttpServer> server = HttpServer::Create(parsed.options, WriteLine, error);
    if (!server) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 1;
    }

    // By default, writing to a socket whose peer has closed it would kill the process.
    std::signal(SIGPIPE, SIG_IGN);
    runningServer = server.get();
    // The braces zero sa_flags, so SA_RESTART is off and a signal can interrupt a blocking call
    // with EINTR.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    std::printf("%s: serving %s on %s\n", program.c_str(), server->Root().c_str(), server->Url().c_str());
    std::fflush(stdout);
    server->Run();
    runningServer = nullptr;
    std::fprintf(stderr, "%s: stopped\n", program.c_str());
    return 0;
}
