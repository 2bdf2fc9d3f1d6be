/*
 * Runs an external program once for each level and layout of a plan, in parallel child processes,
 * and gathers what each run left on disk. RunSweep lays out the result slots first, then Start
 * spawns a child for a slot and Collect reads that child's state file back into the same slot.
 * Children may finish in a different order, and the slot index kept with each pid is what holds
 * the results in plan order.
 */
#include "tools/levels/SweepRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

extern char** environ;

namespace tools {
namespace fs = std::filesystem;

namespace {
struct Running {
    size_t index;
    fs::path data, state;
};

// Started without a shell: the arguments are never parsed again.
pid_t Start(const SweepPlan& plan, const BotResult& job, Running& run) {
    // Layout 12 of level 7 gives 7-12, or 7-12h for the human run, so both runs of a layout can go
    // on at the same time without sharing files.
    const std::string name = std::to_string(job.level) + "-" + std::to_string(job.layout) + (job.human ? "h" : "");
    run.data = fs::path(plan.workDir) / ("data-" + name);
    run.state = fs::path(plan.workDir) / ("state-" + name + ".json");
    fs::remove_all(run.data);
    fs::remove(run.state);
    std::vector<std::string> args = {plan.binary,  "--headless", "--bot",      "--level",
                                     std::to_string(job.level), "--layout", std::to_string(job.layout),
                                     "--data-dir", run.data.string(),       "--state-out", run.state.string()};
    if (job.human) args.insert(args.end(), {"--bot-skill", "human"});
    std::vector<char*> argv;
    // argv points into the strings, so args must be complete by now: growing it later could move
    // them.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, plan.binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Collect(const Running& run, int status, BotResult& result) {
    std::ifstream in(run.state);
    // With exceptions off, a missing or broken file parses to a discarded value, which fails
    // is_object() below.
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    // A child killed by a signal counts as not run, while the exit code is not looked at.
    result.ran = WIFEXITED(status) && state.is_object() && state.contains("level") && state["level"].is_object();
    if (result.ran) {
        const auto& level = state["level"];
        result.won = level.value("result", "") == "won" && level.value("number", -1) == result.level;
        result.time = level.value("time", 0.0f);
        result.stars = level.value("stars", 0);
        if (state.contains("bot") && state["bot"].is_object()) result.pecks = state["bot"].value("pecks", 0);
    }
    std::error_code ignored;
    fs::remove_all(run.data, ignored);
    fs::remove(run.state, ignored);
}
} // namespace

std::vector<BotResult> RunSweep(const SweepPlan& plan) {
    std::vector<BotResult> results;
    for (int32_t level : plan.levels) {
        for (int32_t layout : plan.layouts) {
            results.push_back({level, layout});
            if (plan.human) results.push_back({.level = level, .layout = layout, .human = true});
        }
    }
    fs::create_directories(plan.workDir);
    std::map<pid_t, Running> running;
    size_t next = 0;
    while (next < results.size() || !running.empty()) {
        while (next < results.size() && int(running.size()) < std::max(plan.jobs, 1)) {
            Running run{next, {}, {}};
            const pid_t pid = Start(plan, results[next], run);
            // A child that could not start keeps the defaults in its slot, so it is reported with
            // ran = false.
            if (pid > 0) running.emplace(pid, run);
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        // Waits for whichever child ends first, so that its place can be refilled at once.
        const pid_t done = waitpid(-1, &status, 0);
        auto it = running.find(done);
        if (it == running.end()) continue;
        Collect(it->second, status, results[it->second.index]);
        running.erase(it);
    }
    return results;
}

bool ParseNumberList(const std::string& text, int32_t low, int32_t high, std::vector<int32_t>& out) {
    out.clear();
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item.empty() || item.find_first_not_of("0123456789-") != std::string::npos) return false;
        int a = 0, b = 0;
        char tail = 0;
        // "42-45" reads two numbers and "40" one, which then stands for 40-40. The %c catches
        // anything left over, so "4-5-6" gives n = 3 and is refused.
        const int n = std::sscanf(item.c_str(), "%d-%d%c", &a, &b, &tail);
        if (n == 1 && item.find('-') == std::string::npos) b = a;
        else if (n != 2) return false;
        if (a < low || b > high || a > b) return false;
        for (int i = a; i <= b; ++i) out.push_back(i);
    }
    return !out.empty();
}

} // namespace tools
