/*
 * Turns a folder of SVG files into PNG pages with a JSON index for each page. CookAtlas settles
 * the options and makes a work folder; CookInto then collects the sources, renders each distinct
 * file once, packs the renders and writes the pages. Source::unique ties the stages together: it
 * selects the job, the loaded image, the pack item and the placement, so those lists must keep the
 * same order. A stage that fails logs the reason and returns false, which ends the cook before
 * stale pages are removed.
 */
#include "tools/atlas/AtlasCooker.h"

#include "engine/core/Log.h"
#include "tools/atlas/Image.h"
#include "tools/atlas/Packer.h"
#include "tools/atlas/SvgHeader.h"
#include "tools/atlas/SvgRenderer.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace atlas {
namespace fs = std::filesystem;
using engine::Log;

namespace {

struct Source {
    std::string name; // path under the atlas folder, without .svg
    fs::path path;
    SvgHeader header;
    int width = 0;
    int height = 0;
    size_t unique = 0; // index of the render this region shares (identical files render once)
};

bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// A folder without cook.json is valid and keeps the options passed in. Keys other than the three
// read here are ignored, and a bad value stops the cook instead of falling back to a default.
bool ReadSettings(const fs::path& folder, CookOptions& options) {
    const fs::path file = folder / "cook.json";
    std::string text;
    if (!fs::exists(file)) return true;
    if (!ReadText(file, text)) {
        Log::Error(file.string() + ": cannot read");
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error(file.string() + ": not a JSON object");
        return false;
    }
    if (json.contains("scale")) {
        if (!json["scale"].is_number() || json["scale"].get<double>() <= 0) {
            Log::Error(file.string() + ": scale must be a positive number");
            return false;
        }
        options.scale = json["scale"].get<double>();
    }
    for (auto [key, field] : {std::pair{"maxPageWidth", &options.maxPageWidth},
                              std::pair{"maxPageHeight", &options.maxPageHeight}}) {
        if (!json.contains(key)) continue;
        const nlohmann::json& value = json[key];
        int n = value.is_number_integer() ? value.get<int>() : 0;
        // A power of two has a single bit set, so n & (n - 1) is 0: 2048 passes, while 1536 & 1535
        // leaves 1024 and is refused. Values that are not whole numbers arrive here as 0.
        if (n <= 0 || (n & (n - 1)) != 0) {
            Log::Error(file.string() + ": " + key + " must be a power of two");
            return false;
        }
        *field = n;
    }
    return true;
}

// Fills sources with one entry per SVG and contents with one path per distinct render. A bad file
// is logged and skipped, so that one run reports the others too, but the result is still false.
bool CollectSources(const fs::path& folder, double scale, std::vector<Source>& sources,
                    std::vector<std::string>& contents) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        Source source;
        source.path = it->path();
        source.name = fs::relative(it->path(), folder).replace_extension().generic_string();
        sources.push_back(source);
    }
    if (ec) {
        Log::Error(folder.string() + ": cannot list: " + ec.message());
        return false;
    }
    if (sources.empty()) {
        Log::Error(folder.string() + ": no SVG files");
        return false;
    }
    // Directory order is unspecified, so sorting by name keeps the render numbers, the packing
    // input and the index order the same from run to run.
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.name < b.name; });

    bool ok = true;
    std::map<std::string, size_t> seen; // file text and size -> unique render
    for (Source& source : sources) {
        std::string text;
        std::string error;
        std::optional<SvgHeader> header;
        if (!ReadText(source.path, text)) {
            error = "cannot read";
        } else {
            header = ReadSvgHeader(text, error);
        }
        if (!header) {
            Log::Error(source.path.string() + ": " + error);
            ok = false;
            continue;
        }
        source.header = *header;
        // A header width of 33 at scale 1.5 gives 49.5 and rounds to 50. A tiny drawing that
        // rounds to 0 is raised to 1, so that there is a pixel to render and pack.
        source.width = std::max(1, int(std::lround(header->width * scale)));
        source.height = std::max(1, int(std::lround(header->height * scale)));
        std::string key = std::to_string(source.width) + "x" + std::to_string(source.height) + "\n" + text;
        // When the key exists, emplace adds nothing and found points at the entry of the first
        // file with this text and size. A new key gets contents.size(), the slot its path takes on
        // the next line.
        auto [found, added] = seen.emplace(key, contents.size());
        if (added) contents.push_back(source.path.string());
        source.unique = found->second;
    }
    return ok;
}

// Rounding to six decimals removes floating-point noise: 100 * 1.1 comes out slightly above 110
// and is brought back to it. Whole results are returned as int, so the index shows 150 and not
// 150.0.
nlohmann::ordered_json PixelsPerUnit(double scale) {
    double ppu = std::round(100.0 * scale * 1e6) / 1e6;
    if (ppu == std::floor(ppu)) return int(ppu);
    return ppu;
}

std::string PageStem(const std::string& atlas, size_t page, size_t pages) {
    return pages == 1 ? atlas : atlas + "_" + std::to_string(page + 1);
}

// Drops index and page files of this atlas that this cook did not write (an atlas that shrank).
void RemoveStale(const fs::path& outDir, const std::string& atlas, const std::set<std::string>& written) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(outDir, ec)) {
        const std::string file = entry.path().filename().string();
        const std::string stem = entry.path().stem().string();
        const std::string ext = entry.path().extension().string();
        if ((ext != ".png" && ext != ".json") || written.count(file) != 0) continue;
        // For an atlas called level, level_2 counts as one of its pages and level_boss does not.
        // The length test is needed because all_of is true for an empty range, which would let
        // level_ through.
        bool numbered = stem.size() > atlas.size() + 1 && stem.compare(0, atlas.size() + 1, atlas + "_") == 0 &&
                        std::all_of(stem.begin() + long(atlas.size()) + 1, stem.end(),
                                    [](unsigned char c) { return std::isdigit(c) != 0; });
        if (stem == atlas || numbered) fs::remove(entry.path(), ec);
    }
}

bool WritePages(const std::string& atlas, const fs::path& work, const fs::path& outDir,
                const std::vector<Source>& sources, const std::vector<Image>& renders, const PackResult& packed,
                const CookOptions& options) {
    const size_t pages = packed.pages.size();
    std::vector<Image> images;
    std::vector<nlohmann::ordered_json> indexes;
    for (size_t p = 0; p < pages; ++p) {
        images.emplace_back(packed.pages[p].width, packed.pages[p].height);
        nlohmann::ordered_json index;
        index["format"] = 1;
        index["image"] = PageStem(atlas, p, pages) + ".png";
        index["width"] = packed.pages[p].width;
        index["height"] = packed.pages[p].height;
        index["pixelsPerUnit"] = PixelsPerUnit(options.scale);
        index["regions"] = nlohmann::ordered_json::object();
        indexes.push_back(index);
    }
    for (size_t i = 0; i < renders.size(); ++i) {
        const Placement& at = packed.placements[i];
        Blit(images[at.page], renders[i], at.x, at.y, options.padding);
    }
    // Every source gets its own region even when it shares a render, so identical SVGs appear
    // under different names with the same x and y.
    for (const Source& source : sources) {
        const Placement& at = packed.placements[source.unique];
        indexes[at.page]["regions"][source.name] = {{"x", at.x},
                                                    {"y", at.y},
                                                    {"w", source.width},
                                                    {"h", source.height},
                                                    {"pivotX", source.header.pivot.x},
                                                    {"pivotY", source.header.pivot.y}};
    }
    std::set<std::string> written;
    for (size_t p = 0; p < pages; ++p) {
        const std::string stem = PageStem(atlas, p, pages);
        std::string error;
        // Written beside the output and renamed in, so a failed cook never leaves half a file.
        if (!SavePng((work / (stem + ".png")).string(), images[p], error)) {
            Log::Error(atlas + ": " + error);
            return false;
        }
        std::ofstream json((work / (stem + ".json")).string());
        json << indexes[p].dump() << "\n";
        // Flushing pushes the buffered text out, so a write error shows before the file is renamed
        // over the old index.
        if (!json.flush()) {
            Log::Error(atlas + ": cannot write " + stem + ".json");
            return false;
        }
        for (const char* ext : {".png", ".json"}) {
            std::error_code ec;
            fs::rename(work / (stem + ext), outDir / (stem + ext), ec);
            if (ec) {
                Log::Error((outDir / (stem + ext)).string() + ": cannot write: " + ec.message());
                return false;
            }
            written.insert(stem + ext);
        }
    }
    // Reached only when each page is in place; a failure above returns first and deletes no older
    // page.
    RemoveStale(outDir, atlas, written);
    return true;
}

bool CookInto(const fs::path& folder, const fs::path& outDir, const fs::path& work, const CookOptions& options) {
    const std::string atlas = folder.filename().string();
    std::vector<Source> sources;
    std::vector<std::string> uniquePaths;
    if (!CollectSources(folder, options.scale, sources, uniquePaths)) return false;

    std::vector<RenderJob> jobs(uniquePaths.size());
    for (const Source& source : sources) {
        RenderJob& job = jobs[source.unique];
        // Several sources may share one render; the first fills the job and the others skip it.
        if (!job.svgPath.empty()) continue;
        const std::string stem = (work / std::to_string(source.unique)).string();
        job = {source.path.string(), stem + ".png", stem + ".log", source.width, source.height};
    }
    std::vector<RenderFailure> failures = RenderAll(jobs, options.jobs);
    for (const RenderFailure& failure : failures) Log::Error(failure.svgPath + ": rsvg-convert: " + failure.message);
    if (!failures.empty()) return false;

    std::vector<Image> renders(jobs.size());
    std::vector<PackItem> items(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        std::string error;
        if (!LoadPng(jobs[i].pngPath, renders[i], error)) {
            Log::Error(jobs[i].svgPath + ": " + error);
            return false;
        }
        // The index records the size computed from the header, while the packer reserves the size
        // of the render. The two must agree, or the index would describe the wrong area.
        if (renders[i].width != jobs[i].width || renders[i].height != jobs[i].height) {
            Log::Error(jobs[i].svgPath + ": rendered " + std::to_string(renders[i].width) + "x" +
                       std::to_string(renders[i].height) + " instead of " + std::to_string(jobs[i].width) + "x" +
                       std::to_string(jobs[i].height));
            return false;
        }
        BleedColour(renders[i], options.padding + 2);
        items[i] = {renders[i].width, renders[i].height};
    }
    PackResult packed = Pack(items, {options.maxPageWidth, options.maxPageHeight, options.padding});
    // Pack knows items only by number, so this loop finds the SVG paths behind them. With padding
    // 2 and a 2048 page, 2044 is the widest item that fits, as 2045 + 4 is 2049.
    if (!packed.ok) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].width + 2 * options.padding > options.maxPageWidth ||
                items[i].height + 2 * options.padding > options.maxPageHeight) {
                Log::Error(jobs[i].svgPath + ": " + std::to_string(items[i].width) + "x" +
                           std::to_string(items[i].height) + " px is larger than a page");
            }
        }
        Log::Error(atlas + ": cannot pack: " + packed.error);
        return false;
    }
    if (!WritePages(atlas, work, outDir, sources, renders, packed, options)) return false;
    Log::Info(atlas + ": " + std::to_string(sources.size()) + " regions on " + std::to_string(packed.pages.size()) +
              (packed.pages.size() == 1 ? " page" : " pages"));
    return true;
}

} // namespace

bool CookAtlas(const fs::path& folderPath, const fs::path& outDir, CookOptions options) {
    fs::path folder = folderPath.lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path(); // "art/level/" names the atlas "level"
    if (!fs::is_directory(folder)) {
        Log::Error(folder.string() + ": not a folder");
        return false;
    }
    if (!ReadSettings(folder, options)) return false;
    // Applied after ReadSettings so that it wins over the scale in cook.json.
    if (options.scaleOverride) options.scale = *options.scaleOverride;

    std::error_code ec;
    fs::create_directories(outDir, ec);
    const std::string atlas = folder.filename().string();
    // Placing the work folder inside outDir keeps both on one file system, which rename needs to
    // move files into place. The process id keeps two simultaneous cooks of one atlas apart.
    const fs::path work = outDir / (".cook-" + atlas + "-" + std::to_string(getpid()));
    fs::create_directories(work, ec);
    if (ec) {
        Log::Error(work.string() + ": cannot create: " + ec.message());
        return false;
    }
    bool ok = CookInto(folder, outDir, work, options);
    // Runs after success and failure alike; an error here does not change the result of the cook.
    fs::remove_all(work, ec);
    return ok;
}

} // namespace atlas
