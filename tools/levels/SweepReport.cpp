/*
 * Condenses raw bot runs into one summary per level and prints those summaries as JSON, a Markdown
 * table or an SVG chart. Summarise comes first, and the three writers work only from its result.
 * The sure bot and the human-paced bot are counted apart throughout. Times and medians cover won
 * runs only, so a median of 0 stands for a level without a win.
 */
#include "tools/levels/SweepReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tools {

// Takes its own copy because it sorts. An even count averages the middle two: 1, 2, 4, 9 gives 3.
float Median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5f * (values[n / 2 - 1] + values[n / 2]);
}

std::vector<LevelSummary> Summarise(const std::vector<BotResult>& results,
                                    const std::vector<game::LevelSettings>& levels) {
    // The map sorts by level, which puts the summaries in ascending order; the curves rely on this
    // to run from left to right. The pointers refer into results, which outlives them. A level
    // without a run gets no summary.
    std::map<int32_t, std::vector<const BotResult*>> byLevel;
    for (const BotResult& r : results) byLevel[r.level].push_back(&r);
    std::vector<LevelSummary> out;
    for (const auto& [level, runs] : byLevel) {
        LevelSummary s;
        s.level = level;
        std::vector<float> times, pecks, humanTimes;
        for (const BotResult* r : runs) {
            if (r->human) {
                ++s.humanRuns;
                // The comma keeps both actions under the if, so a lost run adds to humanRuns
                // alone.
                if (r->won) ++s.humanWins, humanTimes.push_back(r->time);
                continue;
            }
            ++s.runs;
            if (!r->won) continue;
            ++s.wins;
            times.push_back(r->time);
            pecks.push_back(float(r->pecks));
            s.slowestTime = std::max(s.slowestTime, r->time);
        }
        s.medianTime = Median(times);
        s.medianPecks = Median(pecks);
        s.humanMedianTime = Median(humanTimes);
        // A level outside the settings table still gets a summary, with the fruit and star times
        // left at their defaults.
        if (level >= 0 && size_t(level) < levels.size()) {
            const game::LevelSettings& settings = levels[size_t(level)];
            s.fruit = game::FruitTypeName(settings.fruitType);
            s.timeFor3Stars = settings.timeFor3Stars;
            s.timeFor2Stars = settings.timeFor2Stars;
        }
        out.push_back(s);
    }
    return out;
}

std::string ReportJson(const std::vector<LevelSummary>& summaries) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const LevelSummary& s : summaries) {
        // Levels count from 0 here, while the Markdown table and the chart labels count from 1.
        doc.push_back({{"level", s.level},           {"fruit", s.fruit},
                       {"runs", s.runs},             {"wins", s.wins},
                       {"medianTime", s.medianTime}, {"slowestTime", s.slowestTime},
                       {"medianPecks", s.medianPecks},
                       {"humanRuns", s.humanRuns},   {"humanWins", s.humanWins},
                       {"humanMedianTime", s.humanMedianTime},
                       {"timeFor3Stars", s.timeFor3Stars}, {"timeFor2Stars", s.timeFor2Stars}});
    }
    return doc.dump(1) + "\n";
}

std::string ReportMarkdown(const std::vector<LevelSummary>& summaries, const std::string& command) {
    std::ostringstream md;
    int32_t runs = 0, wins = 0, levelsLost = 0, humanRuns = 0, humanWins = 0;
    for (const LevelSummary& s : summaries) {
        runs += s.runs;
        wins += s.wins;
        // Counts levels, not runs: one loss in ten is enough.
        levelsLost += s.wins < s.runs ? 1 : 0;
        humanRuns += s.humanRuns;
        humanWins += s.humanWins;
    }
    md << "Made by `" << command << "`.\n\n"
       << summaries.size() << " levels. The sure bot: " << runs << " runs, " << wins << " won; " << levelsLost
       << " levels lost at least once. The human-paced bot: " << humanRuns << " runs, " << humanWins << " won.\n\n"
       << "| level | fruit | sure bot won | its median s | slowest s | human-paced lost | its median s | 3 stars s "
          "| 2 stars s |\n"
       << "|---:|---|---:|---:|---:|---:|---:|---:|---:|\n";
    // Affects only the floating-point columns; the counts are integers and print as they are.
    md.setf(std::ios::fixed);
    md.precision(1);
    for (const LevelSummary& s : summaries) {
        // The sure bot's column shows wins and the human-paced one losses: with 7 of 10 won, the
        // first reads 7/10 and the second 3/10.
        md << "| " << s.level + 1 << " | " << s.fruit << " | " << s.wins << "/" << s.runs << " | " << s.medianTime
           << " | " << s.slowestTime << " | " << s.humanRuns - s.humanWins << "/" << s.humanRuns << " | "
           << s.humanMedianTime << " | " << s.timeFor3Stars << " | " << s.timeFor2Stars << " |\n";
    }
    return md.str();
}

namespace {
constexpr float plotW = 1200, left = 50, right = 10;
// Two panels: the failure rate above (its own scale), the times below.
constexpr float rateTop = 30, rateH = 180, timeTop = rateTop + rateH + 40, timeH = 320, plotH = timeTop + timeH + 30;

// Spreads the levels over the 1140 units between the margins: level 0 lands at 50 and maxLevel at
// 1190. The max guards against dividing by zero.
float X(float level, float maxLevel) { return left + (plotW - left - right) * level / std::max(maxLevel, 1.0f); }

std::string Polyline(const std::vector<LevelSummary>& s, float maxLevel, const char* colour, const char* dash,
                     float top, float height, float maxValue, float (*value)(const LevelSummary&)) {
    std::ostringstream out;
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\"" << dash << " points=\"";
    for (const LevelSummary& l : s) {
        // SVG's y axis points down, so 0 sits at the panel's bottom and maxValue at its top. The
        // clamp keeps larger values on the top edge instead of letting them run into the panel
        // above. maxValue must be positive.
        const float y = top + height - height * std::clamp(value(l) / maxValue, 0.0f, 1.0f);
        out << X(float(l.level), maxLevel) << "," << y << " ";
    }
    out << "\"/>\n";
    return out.str();
}

void Grid(std::ostringstream& svg, float top, float height, float maxValue, float step, const char* unit) {
    // The small margin keeps the top line from being lost to rounding as v adds up.
    for (float v = 0; v <= maxValue + 1e-3f; v += step) {
        const float y = top + height - height * v / maxValue;
        svg << "<line x1=\"" << left << "\" x2=\"" << plotW - right << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/><text x=\"4\" y=\"" << y + 4 << "\">" << v << unit << "</text>\n";
    }
}
} // namespace

std::string CurveSvg(const std::vector<LevelSummary>& summaries) {
    // These minimums give the chart usable axes even when there are no summaries.
    float maxTime = 10, maxLevel = 1;
    for (const LevelSummary& s : summaries) {
        // The two-star time is left out so that it does not squeeze the other curves; where it
        // exceeds the scale, Polyline holds it at the top edge.
        maxTime = std::max({maxTime, s.medianTime, s.humanMedianTime, s.timeFor3Stars});
        maxLevel = std::max(maxLevel, float(s.level));
    }
    // Rounds up to a multiple of the grid step below, so 41.2 becomes 50 and the last grid line
    // falls on the panel's top.
    maxTime = std::ceil(maxTime / 10) * 10;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << plotW << "\" height=\"" << plotH
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fffaf0\"/>\n";
    // The labels run to 100 while the rate curve below is drawn against a maximum of 1; both span
    // the same height.
    Grid(svg, rateTop, rateH, 100, 25, " %");
    Grid(svg, timeTop, timeH, maxTime, 10, " s");
    // A vertical line every 20 levels, labelled from 1: b = 2 stands at level index 40 and reads
    // 41.
    for (int b = 0; b <= int(maxLevel) / 20; ++b) {
        const float x = X(float(b * 20), maxLevel);
        svg << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << rateTop << "\" y2=\"" << timeTop + timeH
            << "\" stroke=\"#eee\"/><text x=\"" << x + 2 << "\" y=\"" << plotH - 10 << "\">" << b * 20 + 1 << "</text>\n";
    }
    for (const LevelSummary& s : summaries) { // layouts the sure bot lost, as red bars over the times
        // Skips levels with nothing lost, and those without sure-bot runs, which would divide by
        // zero below.
        if (s.runs == 0 || s.wins == s.runs) continue;
        // The bar hangs from the panel's top and its length is the share lost: 2 of 8 gives 80 of
        // the 320 units.
        const float h = timeH * float(s.runs - s.wins) / float(s.runs);
        svg << "<rect x=\"" << X(float(s.level), maxLevel) - 1.5f << "\" y=\"" << timeTop << "\" width=\"3\" height=\""
            << h << "\" fill=\"#d33\" opacity=\"0.7\"/>\n";
    }
    // SVG paints in document order, so the curves cover the grid and the bars, and the human-paced
    // median, drawn last, lies on top. The colours are repeated in the legend text below and must
    // be changed together.
    svg << Polyline(summaries, maxLevel, "#c03030", "", rateTop, rateH, 1,
                    [](const LevelSummary& l) { return l.FailureRate(); })
        << Polyline(summaries, maxLevel, "#8a8", " stroke-dasharray=\"4 3\"", timeTop, timeH, maxTime,
                    [](const LevelSummary& l) { return l.timeFor2Stars; })
        << Polyline(summaries, maxLevel, "#e9a000", " stroke-dasharray=\"4 3\"", timeTop, timeH, maxTime,
                    [](const LevelSummary& l) { return l.timeFor3Stars; })
        << Polyline(summaries, maxLevel, "#9ab", "", timeTop, timeH, maxTime,
                    [](const LevelSummary& l) { return l.medianTime; })
        << Polyline(summaries, maxLevel, "#2060c0", "", timeTop, timeH, maxTime,
                    [](const LevelSummary& l) { return l.humanMedianTime; })
        << "<text x=\"" << left + 10 << "\" y=\"" << rateTop - 10
        << "\"><tspan fill=\"#c03030\">share of layouts the human-paced bot lost</tspan></text>\n"
        << "<text x=\"" << left + 10 << "\" y=\"" << timeTop - 10
        << "\"><tspan fill=\"#2060c0\">human-paced median time</tspan>  <tspan fill=\"#9ab\">sure bot median "
           "time</tspan>  <tspan fill=\"#e9a000\">3 stars</tspan>  <tspan fill=\"#8a8\">2 stars</tspan>  <tspan "
           "fill=\"#d33\">layouts the sure bot lost</tspan></text>\n</svg>\n";
    return svg.str();
}

} // namespace tools
