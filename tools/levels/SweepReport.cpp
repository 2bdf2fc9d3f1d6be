#include "tools/levels/SweepReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tools {

float Median(std::vector<float> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5f * (values[n / 2 - 1] + values[n / 2]);
}

std::vector<LevelSummary> Summarise(const std::vector<BotResult>& results,
                                    const std::vector<game::LevelSettings>& levels) {
    std::map<int32_t, std::vector<const BotResult*>> byLevel;
    for (const BotResult& r : results) byLevel[r.level].push_back(&r);
    std::vector<LevelSummary> out;
    for (const auto& [level, runs] : byLevel) {
        LevelSummary s;
        s.level = level;
        std::vector<float> times, pecks;
        for (const BotResult* r : runs) {
            ++s.runs;
            if (!r->won) continue;
            ++s.wins;
            times.push_back(r->time);
            pecks.push_back(float(r->pecks));
            s.slowestTime = std::max(s.slowestTime, r->time);
        }
        s.medianTime = Median(times);
        s.medianPecks = Median(pecks);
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
        doc.push_back({{"level", s.level},           {"fruit", s.fruit},
                       {"runs", s.runs},             {"wins", s.wins},
                       {"medianTime", s.medianTime}, {"slowestTime", s.slowestTime},
                       {"medianPecks", s.medianPecks},
                       {"timeFor3Stars", s.timeFor3Stars}, {"timeFor2Stars", s.timeFor2Stars}});
    }
    return doc.dump(1) + "\n";
}

std::string ReportMarkdown(const std::vector<LevelSummary>& summaries, const std::string& command) {
    std::ostringstream md;
    int32_t runs = 0, wins = 0, levelsLost = 0;
    for (const LevelSummary& s : summaries) {
        runs += s.runs;
        wins += s.wins;
        levelsLost += s.wins < s.runs ? 1 : 0;
    }
    md << "Made by `" << command << "`.\n\n"
       << summaries.size() << " levels, " << runs << " runs, " << wins << " won; " << levelsLost
       << " levels lost at least once.\n\n"
       << "| level | fruit | won | bot median s | slowest s | 3 stars s | 2 stars s |\n"
       << "|---:|---|---:|---:|---:|---:|---:|\n";
    md.setf(std::ios::fixed);
    md.precision(1);
    for (const LevelSummary& s : summaries) {
        md << "| " << s.level + 1 << " | " << s.fruit << " | " << s.wins << "/" << s.runs << " | " << s.medianTime
           << " | " << s.slowestTime << " | " << s.timeFor3Stars << " | " << s.timeFor2Stars << " |\n";
    }
    return md.str();
}

namespace {
constexpr float plotW = 1200, plotH = 420, left = 50, bottom = 30, top = 20;

std::string Polyline(const std::vector<LevelSummary>& s, float maxLevel, float maxTime, float LevelSummary::*field,
                     const char* colour, const char* dash) {
    std::ostringstream out;
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.5\"" << dash << " points=\"";
    for (const LevelSummary& l : s) {
        const float x = left + (plotW - left - 10) * float(l.level) / std::max(maxLevel, 1.0f);
        const float y = plotH - bottom - (plotH - bottom - top) * std::min(l.*field / maxTime, 1.0f);
        out << x << "," << y << " ";
    }
    out << "\"/>\n";
    return out.str();
}
} // namespace

std::string CurveSvg(const std::vector<LevelSummary>& summaries) {
    float maxTime = 10, maxLevel = 1;
    for (const LevelSummary& s : summaries) {
        maxTime = std::max({maxTime, s.medianTime, s.timeFor3Stars});
        maxLevel = std::max(maxLevel, float(s.level));
    }
    maxTime = std::ceil(maxTime / 10) * 10;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << plotW << "\" height=\"" << plotH
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fffaf0\"/>\n";
    for (float t = 0; t <= maxTime; t += 10) {
        const float y = plotH - bottom - (plotH - bottom - top) * t / maxTime;
        svg << "<line x1=\"" << left << "\" x2=\"" << plotW - 10 << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/><text x=\"8\" y=\"" << y + 4 << "\">" << t << " s</text>\n";
    }
    for (int b = 0; b <= int(maxLevel) / 20; ++b) {
        const float x = left + (plotW - left - 10) * float(b * 20) / maxLevel;
        svg << "<line x1=\"" << x << "\" x2=\"" << x << "\" y1=\"" << top << "\" y2=\"" << plotH - bottom
            << "\" stroke=\"#eee\"/><text x=\"" << x + 2 << "\" y=\"" << plotH - 10 << "\">" << b * 20 + 1 << "</text>\n";
    }
    for (const LevelSummary& s : summaries) { // failure rate as red bars from the top
        if (s.runs == 0 || s.wins == s.runs) continue;
        const float x = left + (plotW - left - 10) * float(s.level) / maxLevel;
        const float h = (plotH - bottom - top) * float(s.runs - s.wins) / float(s.runs);
        svg << "<rect x=\"" << x - 1.5f << "\" y=\"" << top << "\" width=\"3\" height=\"" << h
            << "\" fill=\"#d33\" opacity=\"0.7\"/>\n";
    }
    svg << Polyline(summaries, maxLevel, maxTime, &LevelSummary::timeFor2Stars, "#8a8", " stroke-dasharray=\"4 3\"")
        << Polyline(summaries, maxLevel, maxTime, &LevelSummary::timeFor3Stars, "#e9a000", " stroke-dasharray=\"4 3\"")
        << Polyline(summaries, maxLevel, maxTime, &LevelSummary::medianTime, "#2060c0", "")
        << "<text x=\"" << left + 10 << "\" y=\"" << top + 12
        << "\"><tspan fill=\"#2060c0\">bot median time</tspan>  <tspan fill=\"#e9a000\">3 stars</tspan>  "
           "<tspan fill=\"#8a8\">2 stars</tspan>  <tspan fill=\"#d33\">share of layouts lost</tspan></text>\n</svg>\n";
    return svg.str();
}

} // namespace tools
