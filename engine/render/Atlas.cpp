/*
 * Loads a texture atlas, a JSON index beside a PNG image, and hands out its named regions. Load
 * reads both files and passes their bytes to FromMemory, which parses the index, decodes the
 * image, checks that the two agree and only then fills in the regions. IndexReader logs faults and
 * remembers them, so one pass over a bad index reports as many as it can before the whole index is
 * refused. Callers always get an atlas that can be drawn with: when loading fails or a name is
 * unknown, Region answers with a checkered placeholder.
 */
#include "engine/render/Atlas.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/JsonText.h"

#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// A region as the index gives it, in image pixels. The pivot keeps its default of 0.5, 0.5 when
// the index leaves it out.
struct RegionRect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    Vec2 pivot{0.5f, 0.5f};
};

struct Index {
    std::string image;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100;
    std::vector<RegionRect> regions;
};

// Logs each fault as "<file>: <field>: <what>", and remembers that one happened.
class IndexReader {
public:
    // Keeps a reference and not a copy, so the file name must outlive the reader.
    explicit IndexReader(const std::string& file_) : file(file_) {}

    void Fail(const std::string& field, const std::string& what) {
        Log::Error(file + ": " + field + ": " + what);
        failed = true;
    }
    bool Failed() const { return failed; }

    // Reads a required integer and leaves out untouched on failure. The logged field name joins
    // where and key, so "x" within regions["hero"] is reported as regions["hero"].x; at the top
    // level where is empty and the key stands alone.
    bool Int(const json& object, const char* key, const std::string& where, int minimum, int& out) {
        const std::string field = where.empty() ? key : where + "." + key;
        auto found = object.find(key);
        if (found == object.end()) return Fail(field, "missing"), false;
        if (!found->is_number_integer() || found->get<long long>() < minimum) {
            Fail(field, "expected an integer >= " + std::to_string(minimum) + ", got " + Shown(*found));
            return false;
        }
        out = found->get<int>();
        return true;
    }

    // As Int, but a missing optional number is no fault: the result is true and out keeps the
    // default the caller put there. A number that is present but not finite is refused even when
    // it is optional.
    bool Number(const json& object, const char* key, const std::string& where, bool required, float& out) {
        const std::string field = where.empty() ? key : where + "." + key;
        auto found = object.find(key);
        if (found == object.end()) {
            if (required) Fail(field, "missing");
            return !required;
        }
        if (!found->is_number() || !std::isfinite(found->get<double>())) {
            Fail(field, "expected a number, got " + Shown(*found));
            return false;
        }
        out = found->get<float>();
        return true;
    }

    static std::string Shown(const json& value) {
        std::string text = value.dump();
        // Keeps a log line short when the wrong value is a large object: a dump of 50 characters
        // becomes its first 37 and three dots, 40 in all.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return std::string(JsonKindName(value)) + " " + text;
    }

private:
    const std::string& file;
    bool failed = false;
};

// Adds one region to out, or logs why not. A faulty region does not stop the loop in ParseIndex,
// so faults in later regions are logged as well.
void ReadRegion(IndexReader& reader, const std::string& key, const json& value, const Index& index,
                std::vector<RegionRect>& out) {
    const std::string where = "regions[\"" + key + "\"]";
    if (!value.is_object()) return reader.Fail(where, "expected an object, got " + IndexReader::Shown(value));
    RegionRect rect;
    rect.name = key;
    bool ok = reader.Int(value, "x", where, 0, rect.x);
    // The call stands before "&& ok" on purpose: the other way round, the first bad field would
    // keep the rest from being read and reported.
    ok = reader.Int(value, "y", where, 0, rect.y) && ok;
    ok = reader.Int(value, "w", where, 1, rect.w) && ok;
    ok = reader.Int(value, "h", where, 1, rect.h) && ok;
    ok = reader.Number(value, "pivotX", where, false, rect.pivot.x) && ok;
    ok = reader.Number(value, "pivotY", where, false, rect.pivot.y) && ok;
    if (!ok) return;
    // A width or height that could not be read is still 0 and would put every region outside, so
    // the test is skipped then. A region may touch the edge: in an image 256 wide, x 192 with w 64
    // ends at 256 and fits, while x 193 does not.
    if (index.width > 0 && index.height > 0 &&
        (rect.x + rect.w > index.width || rect.y + rect.h > index.height)) {
        return reader.Fail(where, "rectangle " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                                      std::to_string(rect.w) + "x" + std::to_string(rect.h) + " runs outside the " +
                                      std::to_string(index.width) + "x" + std::to_string(index.height) + " image");
    }
    out.push_back(std::move(rect));
}

// Returns the index only when no fault at all was logged. Text that does not parse, or is not an
// object, stops at once; after that each field is checked even if an earlier one failed.
std::optional<Index> ParseIndex(const std::string& file, std::string_view text) {
    IndexReader reader(file);
    json root;
    std::string error;
    if (!ParseJson(text, root, error)) return reader.Fail("index", error), std::nullopt;
    if (!root.is_object()) return reader.Fail("index", "expected an object, got " + IndexReader::Shown(root)), std::nullopt;

    Index index;
    int format = 0;
    // A format that is missing or not an integer was already logged by Int, so this message is
    // only for a whole number other than 1.
    if (reader.Int(root, "format", "", 1, format) && format != 1) {
        reader.Fail("format", "version " + std::to_string(format) + " is not known (expected 1)");
    }
    auto image = root.find("image");
    if (image == root.end()) reader.Fail("image", "missing");
    else if (!image->is_string() || image->get<std::string>().empty()) reader.Fail("image", "expected a file name, got " + IndexReader::Shown(*image));
    else index.image = image->get<std::string>();
    // Read before the regions, because ReadRegion checks the rectangles against these two values.
    reader.Int(root, "width", "", 1, index.width);
    reader.Int(root, "height", "", 1, index.height);
    // Number accepts zero and negative values, so the scale needs this test of its own.
    if (reader.Number(root, "pixelsPerUnit", "", true, index.pixelsPerUnit) && index.pixelsPerUnit <= 0) {
        reader.Fail("pixelsPerUnit", "must be above 0");
    }
    auto regions = root.find("regions");
    if (regions == root.end()) reader.Fail("regions", "missing");
    else if (!regions->is_object()) reader.Fail("regions", "expected an object, got " + IndexReader::Shown(*regions));
    else {
        for (auto it = regions->begin(); it != regions->end(); ++it) ReadRegion(reader, it.key(), it.value(), index, index.regions);
    }
    if (reader.Failed()) return std::nullopt;
    return index;
}

// Keeps the trailing slash so that a file name can be appended: "art/ui.json" gives "art/", and a
// bare file name gives an empty folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// Parses the index here only to learn the image's name; FromMemory parses the same text again. A
// faulty index returns before that second pass, so its faults are logged once.
Atlas Atlas::Load(const std::string& indexPath) {
    std::optional<std::vector<uint8_t>> text = ReadFileBytes(indexPath);
    if (!text) {
        Atlas atlas;
        atlas.name = indexPath;
        Log::Error(indexPath + ": atlas index cannot be read");
        atlas.MakePlaceholder();
        return atlas;
    }
    std::string_view indexText(reinterpret_cast<const char*>(text->data()), text->size());
    std::optional<Index> index = ParseIndex(indexPath, indexText);
    std::optional<std::vector<uint8_t>> png;
    if (index) {
        // The image name is taken relative to the index's folder, not to the working directory.
        const std::string imagePath = FolderOf(indexPath) + index->image;
        png = ReadFileBytes(imagePath);
        if (!png) Log::Error(indexPath + ": image: " + index->image + " cannot be read (looked for " + imagePath + ")");
    }
    if (!index || !png) {
        Atlas atlas;
        atlas.name = indexPath;
        atlas.MakePlaceholder();
        return atlas;
    }
    return FromMemory(indexPath, indexText, *png);
}

// Builds the atlas from bytes already in memory; name is used only for messages. Whatever fails,
// the returned atlas has its placeholder, and ok becomes true only at the very end.
Atlas Atlas::FromMemory(const std::string& name, std::string_view indexText, std::span<const uint8_t> png) {
    Atlas atlas;
    atlas.name = name;
    std::optional<Index> index = ParseIndex(name, indexText);
    std::string error;
    std::optional<Image> image;
    if (index) {
        image = Image::DecodePng(png, &error);
        if (!image) Log::Error(name + ": image: " + index->image + " is " + error);
    }
    // Set before MakePlaceholder, which copies the scale into the placeholder. It is taken even
    // when the image turns out bad, so the placeholder keeps the scale the index asked for.
    if (index) atlas.pixelsPerUnit = index->pixelsPerUnit;
    atlas.MakePlaceholder();
    if (!index || !image) return atlas;
    if (image->Width() != index->width || image->Height() != index->height) {
        // Regions would land on the wrong pixels: a stale page beside a newer index.
        Log::Error(name + ": width/height: index says " + std::to_string(index->width) + "x" +
                   std::to_string(index->height) + " but " + index->image + " is " + std::to_string(image->Width()) +
                   "x" + std::to_string(image->Height()));
        return atlas;
    }
    // Reached only when the sizes agree, so the rectangles checked against the index's size also
    // lie within the real image.
    atlas.texture = Texture::FromImage(*image);
    for (const RegionRect& rect : index->regions) {
        atlas.regions[rect.name] = TextureRegion::Pixels(atlas.texture, static_cast<float>(rect.x),
                                                         static_cast<float>(rect.y), static_cast<float>(rect.w),
                                                         static_cast<float>(rect.h), atlas.pixelsPerUnit, rect.pivot);
    }
    atlas.ok = true;
    return atlas;
}

void Atlas::MakePlaceholder() {
    checker = Texture::Checker();
    // The region stores only the texture's id, so the atlas keeps the checker texture itself as a
    // member.
    placeholder.texture = checker.Id();
    placeholder.uvMin = {0, 0};
    placeholder.uvMax = {4, 4}; // eight 8-pixel squares across
    placeholder.width = 64;
    placeholder.height = 64;
    placeholder.pivot = {0.5f, 0.5f};
    placeholder.pixelsPerUnit = pixelsPerUnit;
}

// Looks a region up by name and never fails. The result refers to an entry inside the atlas, so it
// must not be used after the atlas is gone.
const TextureRegion& Atlas::Region(std::string_view region) const {
    auto found = regions.find(region);
    if (found != regions.end()) return found->second;
    // insert reports true only for a name not seen before, so a missing region that is drawn every
    // frame is logged once and not sixty times a second.
    if (reported.insert(std::string(region)).second) {
        Log::Error(name + ": no region \"" + std::string(region) + "\"" + (ok ? "" : " (the atlas did not load)") +
                   "; drawing the placeholder");
    }
    return placeholder;
}

} // namespace engine
