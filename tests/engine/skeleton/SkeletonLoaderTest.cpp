/*
 * Loads the bird rig from JSON, first as it is and then with one field broken at a time, and
 * checks that a failure yields both an error naming the spot and a placeholder rig that can be
 * drawn. SetUp parses the good fixture for each test, the bad-field test edits copies of it, Write
 * puts the text on disk and ExpectPlaceholder inspects what the loader returned. Going through
 * real files lets the tests check that the path appears in the message.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "tests/engine/skeleton/BirdRig.h"

namespace engine {
namespace {

using Json = nlohmann::json;

class SkeletonLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the folder keeps tests from sharing files, and TearDown deletes the
        // whole folder.
        folder = std::filesystem::temp_directory_path() /
                 ("skeleton_loader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        std::ifstream in(test::BirdPath());
        bird = Json::parse(in);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the loader opens the path.
        std::ofstream(path) << text;
        return path;
    }

    // A placeholder has one bone and one slot and draws one part with the missing-skeleton region.
    // The ASSERT lines leave only this helper, so a caller's loop goes on to its next case.
    static void ExpectPlaceholder(const SkeletonLoadResult& result) {
        ASSERT_NE(result.data, nullptr);
        ASSERT_EQ(result.data->bones.size(), 1u);
        ASSERT_EQ(result.data->slots.size(), 1u);
        Skeleton skeleton(result.data);
        std::vector<SkeletonDrawPart> parts;
        skeleton.CollectDrawParts(parts);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].region, kMissingSkeletonRegion);
    }

    std::filesystem::path folder;
    Json bird;
};

TEST_F(SkeletonLoaderTest, TheRigLoadsWhole) {
    const SkeletonLoadResult result = LoadSkeletonFile(test::BirdPath());
    ASSERT_TRUE(result.Ok()) << result.error;
    const SkeletonData& data = *result.data;
    EXPECT_EQ(data.name, "bird");
    EXPECT_EQ(data.bones.size(), 5u);
    // FindBone gives an index into bones, and parent holds the same kind of index.
    EXPECT_EQ(data.bones[data.FindBone("beak")].parent, data.FindBone("head"));
    EXPECT_EQ(data.skins.size(), 2u);
    ASSERT_NE(data.FindAnimation("run"), nullptr);
    EXPECT_FLOAT_EQ(data.FindAnimation("run")->duration, 1.0f);  // given
    EXPECT_FLOAT_EQ(data.FindAnimation("peck")->duration, 0.4f); // last key
    EXPECT_EQ(data.FindAnimation("peck")->events[0].stringValue, "seed"); // declared default payload
}

TEST_F(SkeletonLoaderTest, EachBadFieldIsNamedAndAPlaceholderComesBack) {
    // An ordering mistake is reported at the key where it shows, not at the one edited: moving
    // rotate key 1 to 1.5 s makes key 2 come too early, so the message names key 2. The scale case
    // for fail works the same way, with key 0 moved and key 1 named. Triangle index 9 is refused
    // because the leg mesh has four vertices.
    const struct {
        const char* pointer; // where the fixture is changed
        const char* value;   // JSON put there
        std::vector<std::string> expected;
    } cases[] = {
        {"/bones/2/parent", R"("neck")", {"bone 'head'", "field 'parent'", "neck"}},
        {"/bones/1/x", R"("ten")", {"bone 'body'", "field 'x'", "number"}},
        {"/bones/3/name", R"("head")", {"bone 'head'", "field 'name'"}},
        {"/slots/1/bone", R"("wing")", {"slot 'body'", "field 'bone'", "wing"}},
        {"/slots/2/blend", R"("screen")", {"slot 'head'", "field 'blend'", "screen"}},
        {"/slots/2/color", R"("red")", {"slot 'head'", "field 'color'"}},
        {"/slots/1/attachment", R"("belly")", {"slot 'body'", "field 'attachment'", "belly"}},
        {"/skins/army_chick/hat", R"({})", {"skin 'army_chick'", "field 'hat'", "unknown slot"}},
        {"/skins/default/leg/leg/triangles/5", "9", {"attachment 'leg'", "field 'triangles'"}},
        {"/skins/default/body/body/height", "null", {"attachment 'body'", "field 'height'"}},
        {"/animations/run/bones/legg", R"({"rotate": []})", {"animation 'run'", "field 'bones'", "legg"}},
        {"/animations/run/bones/leg/spin", R"([])", {"animation 'run' bone 'leg'", "field 'spin'"}},
        {"/animations/run/bones/leg/rotate/1/time", "1.5",
         {"animation 'run' bone 'leg' rotate key 2", "field 'time'", "order"}},
        {"/animations/run/bones/leg/rotate/0/time", "-1",
         {"animation 'run' bone 'leg' rotate key 0", "field 'time'", "negative"}},
        {"/animations/run/bones/leg/rotate/0/curve", R"("wobble")", {"rotate key 0", "field 'curve'", "wobble"}},
        {"/animations/run/bones/leg/rotate/0/curve", "[1.5, 0, 0.5, 1]", {"rotate key 0", "field 'curve'"}},
        {"/animations/run/bones/leg/rotate/0/curve", "[0.5, 0]", {"rotate key 0", "field 'curve'"}},
        {"/animations/run/duration", "0.5", {"animation 'run'", "field 'duration'"}},
        {"/animations/peck/slots/beak", R"({})", {"animation 'peck'", "field 'slots'", "beak"}},
        {"/animations/peck/slots/head/attachment/0/name", R"("head_wink")",
         {"animation 'peck' slot 'head' attachment key 0", "field 'name'", "head_wink"}},
        {"/animations/peck/events/0/name", R"("quack")", {"animation 'peck' events key 0", "field 'name'", "quack"}},
        {"/animations/idle/drawOrder/0/order/1", R"("head")",
         {"animation 'idle' drawOrder key 0", "field 'order'", "twice"}},
        {"/animations/fail/bones/head/scale/0/time", "0.7",
         {"animation 'fail' bone 'head' scale key 1", "field 'time'"}},
    };
    for (const auto& c : cases) {
        // Editing a copy keeps the cases independent, so the error found belongs to the one field
        // changed here.
        Json broken = bird;
        // Indexing by pointer adds a member that does not exist yet, which is how the unknown
        // slot, bone and timeline cases come about.
        broken[Json::json_pointer(c.pointer)] = Json::parse(c.value);
        const std::string path = Write("broken.json", broken.dump(2));
        LogCapture log;
        const SkeletonLoadResult result = LoadSkeletonFile(path);
        EXPECT_FALSE(result.Ok()) << c.pointer;
        EXPECT_NE(result.error.find(path), std::string::npos) << c.pointer << ": " << result.error;
        // The fragments are searched one by one, so the wording around them and their order stay
        // free.
        for (const std::string& fragment : c.expected) {
            EXPECT_NE(result.error.find(fragment), std::string::npos)
                << c.pointer << " = " << c.value << ": '" << fragment << "' not in: " << result.error;
        }
        // The message that is returned must also be logged, word for word.
        EXPECT_TRUE(log.Contains(result.error)) << c.pointer;
        ExpectPlaceholder(result);
    }
}

TEST_F(SkeletonLoaderTest, UnreadableDocumentsGiveThePlaceholderToo) {
    // Write runs while the table is built, so three files exist before the loop starts;
    // nowhere.json is never written.
    const struct {
        const char* label;
        std::string path;
        const char* expected;
    } cases[] = {
        {"truncated", Write("cut.json", R"({"bones": [{"name": "root"})"), "not valid JSON"},
        {"array", Write("list.json", "[1, 2]"), "expected a JSON object"},
        {"no bones", Write("empty.json", "{}"), "field 'bones'"},
        {"missing", (folder / "nowhere.json").string(), "cannot read"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const SkeletonLoadResult result = LoadSkeletonFile(c.path);
        EXPECT_NE(result.error.find(c.path), std::string::npos) << c.label << ": " << result.error;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.label << ": " << result.error;
        ExpectPlaceholder(result);
    }
}

} // namespace
} // namespace engine
