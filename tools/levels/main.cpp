// gribblet-levels: checks the level table and plays it with the bot.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/scene/Content.h"
#include "game/level/LevelData.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/StarCalibration.h"
#include "tools/levels/SweepReport.h"
#include "tools/levels/SweepRunner.h"

namespace {
// Levels are numbered 0 to 259. The default range in Args and the texts spell these bounds out
// again, so they must change with it.
constexpr int levelsCount = 260;

const char* usage =
    "usage: gribblet-levels check [--content DIR] [--partial]\n"
    "       gribblet-levels sweep --binary PATH [--content DIR] [--levels 0-259] [--layouts 0-59]\n"
    "                             [--jobs N] [--out DIR] [--calibrate] [--require-wins] [--sure-only]\n"
    "  check        lists every problem of the table; exit 1 if there is one\n"
    "  sweep        plays each level at each layout (clock second) with the sure bot, which proves it\n"
    "               can be won, and with the human-paced bot, whose losses measure how hard it is;\n"
    "               in parallel; writes sweep.json, sweep.md and curve.svg into --out (default:\n"
    "               build/levels)\n"
    "  --partial    levels without an entry yet are not a problem\n"
    "  --calibrate  writes star times made from the bots' median times into the block files\n"
    "  --require-wins  exit 1 unless the sure bot won every run\n"
    "  --sure-only  leave out the human-paced runs\n";

struct Args {
    std::string mode, content = "content", binary, out = "build/levels", levels = "0-259", layouts = "0-59";
    // hardware_concurrency() may return 0 when the count is unknown, and at least one job is
    // needed.
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    bool calibrate = false, requireWins = false, partial = false, sureOnly = false;
};

// Fills a from the command line on top of its defaults; false makes main print the usage and exit
// with 2. Options are accepted in either mode, even those the mode does not use.
bool Parse(int argc, char** argv, Args& a) {
    if (argc < 2) return false;
    a.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string k = argv[i];
        // Takes the following argument as the value and steps past it. At the end of the line it
        // returns false, so the option falls through the tests below and is reported as bad.
        auto next = [&](std::string& v) { return i + 1 < argc ? (v = argv[++i], true) : false; };
        std::string jobs;
        if (k == "--content" && next(a.content)) continue;
        if (k == "--binary" && next(a.binary)) continue;
        if (k == "--out" && next(a.out)) continue;
        if (k == "--levels" && next(a.levels)) continue;
        if (k == "--layouts" && next(a.layouts)) continue;
        // atoi gives 0 for text that is not a number, so both --jobs 0 and --jobs x end up as a
        // bad option.
        if (k == "--jobs" && next(jobs) && (a.jobs = std::atoi(jobs.c_str())) > 0) continue;
        if (k == "--calibrate") { a.calibrate = true; continue; }
        if (k == "--require-wins") { a.requireWins = true; continue; }
        if (k == "--partial") { a.partial = true; continue; }
        if (k == "--sure-only") { a.sureOnly = true; continue; }
        std::cerr << "gribblet-levels: bad option '" << k << "'\n";
        return false;
    }
    return a.mode == "check" || (a.mode == "sweep" && !a.binary.empty());
}

int Check(const Args& a) {
    const auto problems = tools::CheckLevelTable(a.content + "/levels/levels.json", levelsCount, a.partial);
    for (const std::string& p : problems) std::cout << p << "\n";
    std::cout << (problems.empty() ? "levels: all " + std::to_string(levelsCount) + " entries are sound\n"
                                   : "levels: " + std::to_string(problems.size()) + " problems\n");
    return problems.empty() ? 0 : 1;
}

// Plays the plan, prints the losses and totals, and writes the three reports. Returns 2 for a bad
// number list, 1 when star times cannot be written or a required win is missing, otherwise 0.
int Sweep(const Args& a, const std::string& command) {
    tools::SweepPlan plan;
    plan.binary = std::filesystem::absolute(a.binary).string();
    plan.jobs = a.jobs;
    plan.human = !a.sureOnly;
    // The process id keeps two sweeps running at once out of each other's scratch folder.
    plan.workDir = (std::filesystem::temp_directory_path() / ("gribblet-levels-" + std::to_string(getpid()))).string();
    if (!tools::ParseNumberList(a.levels, 0, levelsCount - 1, plan.levels) ||
        !tools::ParseNumberList(a.layouts, 0, 59, plan.layouts)) {
        std::cerr << "gribblet-levels: --levels wants numbers 0-259 and --layouts 0-59, as in 0-19,40\n";
        return 2;
    }
    const std::string table = a.content + "/levels/levels.json";
    const auto settings = game::LoadLevels(table, levelsCount);
    const auto results = tools::RunSweep(plan);
    // The outcomes are all in results by now, so the scratch folder can go before any report is
    // made.
    std::filesystem::remove_all(plan.workDir);
    auto summaries = tools::Summarise(results, settings);
    int lost = 0, sure = 0, human = 0, humanLost = 0;
    for (const tools::BotResult& r : results) {
        // Human losses only go into the printed total and do not touch the exit code.
        if (r.human) {
            ++human;
            humanLost += r.won ? 0 : 1;
            continue;
        }
        ++sure;
        // A run that never started has won = false too, so it counts as lost and fails
        // --require-wins.
        if (r.won) continue;
        ++lost;
        std::cout << "level " << r.level << " layout " << r.layout << ": " << (r.ran ? "lost" : "did not run") << "\n";
    }
    std::cout << "levels: the sure bot won " << sure - lost << " of " << sure << " runs";
    if (human > 0) std::cout << ", the human-paced bot " << human - humanLost << " of " << human;
    std::cout << "; report in " << a.out << "\n";
    if (a.calibrate) {
        std::vector<std::string> written;
        std::string error;
        // On failure the sweep ends here, before any of the reports is written.
        if (!tools::WriteStarTimes(table, summaries, written, error)) {
            std::cerr << error << "\n";
            return 1;
        }
        for (const std::string& w : written) std::cout << "star times written into " << w << "\n";
        for (tools::LevelSummary& s : summaries) { // the report shows the times just written
            // Without a won run there is no median time to work from, so the times from the table
            // stay.
            if (s.wins == 0) continue;
            const tools::StarTimes t = tools::CalibrateStars(s.medianTime, s.medianPecks, s.humanMedianTime);
            s.timeFor3Stars = t.timeFor3Stars, s.timeFor2Stars = t.timeFor2Stars;
        }
    }
    std::filesystem::create_directories(a.out);
    std::ofstream(a.out + "/sweep.json") << tools::ReportJson(summaries);
    std::ofstream(a.out + "/sweep.md") << tools::ReportMarkdown(summaries, command);
    std::ofstream(a.out + "/curve.svg") << tools::CurveSvg(summaries);
    // Decided last, so the reports are there to look at even when a win is missing.
    return a.requireWins && lost > 0 ? 1 : 0;
}
} // namespace

int main(int argc, char** argv) {
    Args a;
    if (!Parse(argc, argv, a)) {
        std::cerr << usage;
        return 2;
    }
    engine::Content::SetRoot(a.content);
    std::string command = "gribblet-levels";
    // The words are joined with plain spaces, without quoting, for the Markdown report.
    for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
    return a.mode == "check" ? Check(a) : Sweep(a, command);
}
