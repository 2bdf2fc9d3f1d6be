/*
 * Loads cooked atlas indexes, good and broken, and checks the regions, placeholder and log
 * messages that result. WriteTestAtlas supplies a valid folder; the broken cases put their own
 * index beside its image. LogCapture has to be in place before the call whose messages are wanted,
 * so tests create it just ahead of that call.
 */
#include "GlTestContext.h"
#include "TestArt.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

using AtlasTest = GlTest;

TEST_F(AtlasTest, CookedIndexGivesRegionsInTextureSpace) {
    LogCapture log;
    const Atlas atlas = Atlas::Load(WriteTestAtlas(OutputPath("atlas-good")));
    ASSERT_TRUE(atlas.Ok());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(atlas.RegionCount(), 6u);
    EXPECT_FLOAT_EQ(atlas.PixelsPerUnit(), 64);
    const TextureRegion& seed = atlas.Region("seeds/bad");
    EXPECT_EQ(seed.texture, atlas.Page().Id());
    // The seed is 32x48 pixels in a 128x128 page, starting at x 32: 32 / 128 = 0.25, 64 / 128 =
    // 0.5 and 48 / 128 = 0.375. At 64 pixels a unit that is 0.5 by 0.75 units.
    EXPECT_FLOAT_EQ(seed.uvMin.x, 0.25f);
    EXPECT_FLOAT_EQ(seed.uvMin.y, 0);
    EXPECT_FLOAT_EQ(seed.uvMax.x, 0.5f);
    EXPECT_FLOAT_EQ(seed.uvMax.y, 0.375f);
    EXPECT_EQ(seed.WorldSize(), Vec2(0.5f, 0.75f));
    EXPECT_EQ(atlas.Region("shapes/star").pivot, Vec2(0.5f, 0.0f));
}

TEST_F(AtlasTest, MissingRegionDrawsTheCheckerAndLogsOnce) {
    const Atlas atlas = Atlas::Load(WriteTestAtlas(OutputPath("atlas-missing")));
    LogCapture log;
    const TextureRegion& missing = atlas.Region("seeds/golden");
    EXPECT_EQ(&missing, &atlas.Placeholder());
    // The name was reported by the first lookup, so this one must stay silent; a sprite asking
    // each frame would otherwise flood the log.
    atlas.Region("seeds/golden");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("atlas-missing/test.json: no region \"seeds/golden\""), std::string::npos);

    RenderTarget target = RenderTarget::Create(64, 64);
    renderer->Begin(Camera2D::Canvas(64, 64, 1), &target);
    SpriteItem sprite;
    sprite.region = missing;
    sprite.size = {64, 64};
    sprite.world = Affine2::Translation({32, 32});
    renderer->Submit(sprite);
    renderer->End();
    const Image image = target.ReadPixels();
    // The probes at 4 and 12 fall in neighbouring checks: magenta, then white one step across,
    // then magenta again one step across and down.
    EXPECT_EQ(image.At(4, 4), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(image.At(12, 4), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(image.At(12, 12), (Rgba8{255, 0, 255, 255}));
}

struct BrokenCase {
    const char* name;
    std::string index; // written as <name>.json beside a good 128x128 test.png
    const char* logged;
};

// Builds an index around the given regions. The default head is valid, so a case that passes only
// regions has its fault there, and one that passes a head has it in the head.
std::string Index(const std::string& regions, const std::string& head = R"("format":1,"image":"test.png","width":128,"height":128,"pixelsPerUnit":100)") {
    return "{" + head + R"(,"regions":{)" + regions + "}}";
}

TEST_F(AtlasTest, BrokenIndexNamesTheFieldAndFallsBackToPlaceholders) {
    const std::string folder = OutputPath("atlas-broken");
    WriteTestAtlas(folder);
    // In "outside", 100 + 64 = 164 exceeds the 128 pixel width; in "stale" the index and the image
    // disagree on size; in "x-text" a number written as text is refused, not converted.
    const BrokenCase cases[] = {
        {"truncated", R"({"format":1,"image":)", "index: parse error at line 1"},
        {"array", "[1,2]", "index: expected an object, got an array"},
        {"format", Index("", R"("format":2,"image":"test.png","width":128,"height":128,"pixelsPerUnit":100)"), "format: version 2 is not known"},
        {"no-image", Index("", R"("format":1,"width":128,"height":128,"pixelsPerUnit":100)"), "image: missing"},
        {"width", Index("", R"("format":1,"image":"test.png","width":-4,"height":128,"pixelsPerUnit":100)"), "width: expected an integer >= 1, got an integer -4"},
        {"ppu", Index("", R"("format":1,"image":"test.png","width":128,"height":128,"pixelsPerUnit":"lots")"), "pixelsPerUnit: expected a number, got a string \"lots\""},
        {"regions", R"({"format":1,"image":"test.png","width":128,"height":128,"pixelsPerUnit":100,"regions":[]})", "regions: expected an object, got an array"},
        {"no-w", Index(R"("a":{"x":0,"y":0,"h":8})"), "regions[\"a\"].w: missing"},
        {"x-text", Index(R"("a":{"x":"0","y":0,"w":8,"h":8})"), "regions[\"a\"].x: expected an integer >= 0, got a string \"0\""},
        {"pivot", Index(R"("a":{"x":0,"y":0,"w":8,"h":8,"pivotX":"mid"})"), "regions[\"a\"].pivotX: expected a number"},
        {"outside", Index(R"("a":{"x":100,"y":0,"w":64,"h":8})"), "regions[\"a\"]: rectangle 100,0 64x8 runs outside the 128x128 image"},
        {"no-png", Index("", R"("format":1,"image":"gone.png","width":128,"height":128,"pixelsPerUnit":100)"), "image: gone.png cannot be read"},
        {"stale", Index("", R"("format":1,"image":"test.png","width":64,"height":64,"pixelsPerUnit":100)"), "width/height: index says 64x64 but test.png is 128x128"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name + ".json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it.
        std::ofstream(path) << c.index;
        LogCapture log;
        const Atlas atlas = Atlas::Load(path);
        EXPECT_FALSE(atlas.Ok());
        EXPECT_TRUE(log.Contains(path + ": " + c.logged)) << (log.Lines().empty() ? "(nothing logged)" : log.Lines()[0].text);
        // Some cases do list "a", but a broken index gives up all its regions, and the caller
        // still gets a valid one.
        const TextureRegion& region = atlas.Region("a");
        EXPECT_EQ(&region, &atlas.Placeholder());
        EXPECT_TRUE(region.Valid());
    }
    LogCapture log;
    EXPECT_FALSE(Atlas::Load(folder + "/nothing.json").Ok());
    EXPECT_TRUE(log.Contains("nothing.json: atlas index cannot be read"));
}

} // namespace
} // namespace engine::test
