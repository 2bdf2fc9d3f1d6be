// The shipped rigs under content/rigs, checked through the real loader and player against what the
// game asks of them and against the cooked atlases they draw from.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonLoader.h"

using namespace engine;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// Both roots are fixed when the test is built: rigs and skin lists come from the source tree,
// atlas indexes from the cooked output, so the atlas check needs cooked content.
const fs::path kSource = GRIBBLET_SOURCE_DIR;
const fs::path kCooked = GRIBBLET_COOKED_DIR;

// One rig file, the atlas its regions must be found in, and the animations it has to contain.
struct RigCase {
    std::string rig;
    std::string atlas;
    std::vector<std::string> animations;
};

// The table that drives most of these tests. It is built on first use and lives until the program
// ends, so pointers into it, such as those from FindCase, stay valid. A new rig file needs a row
// here or the first test fails.
const std::vector<RigCase>& Rigs() {
    static const std::vector<RigCase> rigs = {
        {"bird", "bird",
         {"run", "run_water", "jump", "jump_empty", "jump_fail", "jump_fly",
          "run_ak47", "run_ak47_attack", "run_ak47_fail", "run_glock", "run_glock_attack", "run_glock_fail",
          "run_shotgun", "run_shotgun_attack", "run_shotgun_fail", "run_knife", "run_knife_attack", "run_knife_fail",
          "idle1", "idle2", "idle_ak47", "idle_glock", "idle_shotgun", "idle_knife",
          "dance1", "dance2", "dance3", "dance4", "dance5", "fail1", "fail2", "fail3", "fail4", "fail5",
          "shop", "bonus_idle", "bonus_eat", "photo1", "photo2", "photo3",
          "small_idle", "small_run", "small_eat", "small_eat_idle", "small_dance1", "small_dance2",
          "small_fail1", "small_fail2",
          "football_idle", "football_kick_left", "football_kick_right", "football_balance",
          "football_tap_left", "football_tap_right", "football_volley_left", "football_volley_right", "football_tilt",
          "football_look_up",
          "birds_appear", "birds_idle", "birds_appear_alert", "birds_idle_alert"}},
        {"worm", "level", {"hole", "appear", "idle", "hide", "gold_hole", "gold_appear", "gold_idle", "gold_hide"}},
        {"ufo", "level", {"start", "fly", "fire", "disappear", "appear", "idle"}},
        {"explosion", "level", {"explode_big"}},
        {"bomb", "level", {"explode"}},
        {"respawn", "level", {"respawn"}},
        {"tutorial", "ui", {"appear", "corn", "corn2", "tnt", "worm", "disappear"}},
        {"logo", "ui", {"idle"}},
        {"stars", "ui", {"white", "black", "appear"}},
        {"coinbar", "ui", {"PlusOne", "PlusThree", "PlusFive", "PlusTen"}},
        {"dailybonus", "ui", {"daily_bonus"}},
        {"pea_stalk", "level", {"idle"}},
        {"drupe_respawn", "shells", {"respawn"}},
        {"pistachio_seed", "shells",
         {"open_idle", "close_idle", "open", "close", "open_empty", "disappear1", "disappear2", "disappear3",
          "disappear4", "disappear5"}},
        {"hazelnut_seed", "shells",
         {"open_idle", "close_idle", "open", "close", "open_empty", "disappear1", "disappear2", "disappear3",
          "disappear4", "disappear5"}},
        {"almond_seed", "shells", {"closed", "explode", "open", "empty"}},
        {"ball", "football", {"hit"}},
        {"row_juice", "fruits", {"ring", "arc"}},
        {"pip", "movers", {"24", "20", "18", "15"}},
        {"durian_bomb", "movers", {"bomb_idle1", "bomb_idle2", "bomb_idle3", "bomb_idle4"}},
        {"durian_timer", "movers", {"timer_ide"}},
        {"durian_blast", "level", {"explode"}},
        {"cannon", "feeding", {"idle", "shoot"}},
        {"shine", "feeding", {"appear", "idle"}},
        {"shoprays", "shop", {"appear"}},
        {"pageturn", "shop", {"page_animation"}},
    };
    return rigs;
}

// Animations that must loop cleanly and fire steps. The loop test looks them up in the bird; the
// event test matches these names in whichever rig has them.
const std::vector<std::string> kRuns = {"run", "run_water", "run_ak47", "run_glock", "run_shotgun", "run_knife",
                                        "small_run"};
// Names that are joined into run_<gun> and run_<gun>_attack. The knife is left out, so its attack
// is not held to the upper-body rule.
const std::vector<std::string> kGuns = {"ak47", "glock", "shotgun"};

// Reports failure through the value and not by throwing: with exceptions turned off, bad text
// gives a discarded value, and so does a file that cannot be opened, since its text is empty.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Json::parse(text, nullptr, false);
}

// Region names of a cooked atlas, from its one index or from every page's index when it was split.
std::set<std::string> AtlasRegions(const std::string& atlas) {
    std::vector<fs::path> indexes;
    if (fs::exists(kCooked / "atlases" / (atlas + ".json"))) indexes.push_back(kCooked / "atlases" / (atlas + ".json"));
    // Pages count from 1 and the search stops at the first number with no file. An atlas split in
    // two is read from name_1.json and name_2.json; an index after a gap would not be seen.
    for (int page = 1; fs::exists(kCooked / "atlases" / (atlas + "_" + std::to_string(page) + ".json")); ++page) {
        indexes.push_back(kCooked / "atlases" / (atlas + "_" + std::to_string(page) + ".json"));
    }
    std::set<std::string> names;
    for (const fs::path& index : indexes) {
        const Json json = ReadJson(index);
        // An unreadable index adds no names. If nothing else supplies any, the caller sees an
        // empty set and fails there.
        if (json.is_discarded() || !json.contains("regions")) continue;
        for (const auto& item : json["regions"].items()) names.insert(item.key());
    }
    return names;
}

// Loads through the real loader. ASSERT macros only work in functions returning void, so a load
// error is recorded with EXPECT and the data is returned either way.
std::shared_ptr<const SkeletonData> LoadRig(const std::string& rig) {
    const SkeletonLoadResult result = LoadSkeletonFile((kSource / "content/rigs" / (rig + ".json")).string());
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.data;
}

const RigCase* FindCase(const std::string& rig) {
    for (const RigCase& c : Rigs()) {
        if (c.rig == rig) return &c;
    }
    return nullptr;
}

// Plays `name` once through an AnimationState, posing a skeleton every frame, and counts its events.
std::map<std::string, int> PlayOnce(const std::shared_ptr<const SkeletonData>& data, const std::string& name) {
    Skeleton skeleton(data);
    AnimationState state(data);
    std::map<std::string, int> fired;
    state.SetEventListener([&](const SkeletonEvent& e, int) { ++fired[std::string(e.name)]; });
    state.SetAnimation(0, name, false);
    const float dt = 1.0f / 60.0f;
    // Rounds up and adds two: one for the opening update of zero time, one to step past the end so
    // that an event on the last key is reached. A duration of 0.51 s is 30.6 frames, so 33 are
    // played and time runs to 32/60, about 0.533 s.
    const int frames = static_cast<int>(std::ceil(data->FindAnimation(name)->duration / dt)) + 2;
    for (int i = 0; i < frames; ++i) {
        // The first update advances by nothing, which gives events keyed at time 0 their chance to
        // fire before time moves.
        state.Update(i == 0 ? 0 : dt);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    return fired;
}

// Tells whether a bone is one of the named ones or hangs below one. It climbs the parent indexes,
// starting with the bone itself, until a negative index marks the top of the hierarchy.
bool Under(const SkeletonData& data, int bone, const std::set<std::string>& tops) {
    for (int b = bone; b >= 0; b = data.bones[b].parent) {
        if (tops.count(data.bones[b].name) != 0) return true;
    }
    return false;
}
} // namespace

// Compares folder and table in both directions: a file without a row and a row without a file each
// fail.
TEST(RigContent, EveryRigLoadsAndHasTheAnimationsTheGameNames) {
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(kSource / "content/rigs")) {
        if (entry.path().extension() == ".json") onDisk.insert(entry.path().stem().string());
    }
    for (const std::string& rig : onDisk) {
        SCOPED_TRACE(rig);
        // An EXPECT, so one unlisted rig does not hide the others; it is still loaded below to
        // catch a broken file.
        EXPECT_NE(FindCase(rig), nullptr) << "a rig nobody checks: add it to the table with its atlas";
        LoadRig(rig);
    }
    for (const RigCase& c : Rigs()) {
        SCOPED_TRACE(c.rig);
        // Stops the test here if the file is absent, before the loaded data is used.
        ASSERT_EQ(onDisk.count(c.rig), 1u);
        const auto data = LoadRig(c.rig);
        for (const std::string& name : c.animations) {
            const SkeletonAnimation* animation = data->FindAnimation(name);
            ASSERT_NE(animation, nullptr) << name;
            // Existing is not enough: an animation with no length would have nothing to play.
            EXPECT_GT(animation->duration, 0) << name;
        }
    }
}

// Walks every attachment in each skin, not just those visible in the setup pose, so a missing
// picture is found even if no other test ever shows it.
TEST(RigContent, EveryRegionExistsInTheAtlasTheRigDrawsFrom) {
    for (const RigCase& c : Rigs()) {
        SCOPED_TRACE(c.rig);
        const std::set<std::string> regions = AtlasRegions(c.atlas);
        // With no index every region below would fail, so one clear message about the atlas
        // replaces a flood of them.
        ASSERT_FALSE(regions.empty()) << "no cooked index for atlas " << c.atlas << " under " << kCooked;
        const auto data = LoadRig(c.rig);
        for (const SkeletonSkin& skin : data->skins) {
            for (size_t slot = 0; slot < skin.slots.size(); ++slot) {
                for (const SkeletonSkin::Entry& entry : skin.slots[slot]) {
                    EXPECT_EQ(regions.count(entry.value.region), 1u)
                        << "skin " << skin.name << " slot " << data->slots[slot].name << ": " << entry.value.region;
                }
            }
        }
    }
}

// One skeleton is dressed in each skin in turn without being rebuilt, so parts or a weapon left
// over from the previous skin would be caught too.
TEST(RigContent, BirdWearsEverySkinWithItsOwnPartsAndWeapon) {
    const Json skins = ReadJson(kSource / "content/skins.json");
    const Json art = ReadJson(kSource / "content/art/bird-rig.json");
    ASSERT_TRUE(skins.is_array() && art.contains("slots"));
    const auto data = LoadRig("bird");
    Skeleton bird(data);
    const int eyelid = data->FindAttachmentName("eyelid");
    // What each slot of the art's setup pose shows, as "bird/<skin>/<part>" regions.
    const auto expectParts = [&](const std::string& skin) {
        for (const Json& part : art["slots"]) {
            const Slot* slot = bird.FindSlot(part.value("slot", ""));
            ASSERT_NE(slot, nullptr) << part.dump();
            const SkeletonAttachment* shown = bird.Attachment(*slot);
            ASSERT_NE(shown, nullptr) << slot->Name();
            EXPECT_EQ(shown->region, "bird/" + skin + "/" + part.value("part", "")) << slot->Name();
        }
        for (const char* lid : {"eyelid_near", "eyelid_far"}) {
            // Eyelids are looked up in the current skin by slot and attachment name, not through
            // what the slot shows, so the check does not depend on their being visible. Both slots
            // must resolve to the same picture.
            const SkeletonAttachment* a = data->ResolveAttachment(data->FindSkin(bird.SkinName()),
                                                                   bird.FindSlot(lid)->Index(), eyelid);
            ASSERT_NE(a, nullptr) << lid;
            EXPECT_EQ(a->region, "bird/" + skin + "/eyelid");
        }
    };
    // The default look is the chick with nothing in its wing.
    expectParts("chick");
    EXPECT_EQ(bird.Attachment(*bird.FindSlot("weapon")), nullptr);
    for (const Json& skin : skins) {
        const std::string name = skin.value("name", "");
        SCOPED_TRACE(name);
        ASSERT_TRUE(bird.SetSkin(name));
        expectParts(name);
        const SkeletonAttachment* weapon = bird.Attachment(*bird.FindSlot("weapon"));
        // A skin with no weapon entry counts the same as one with an empty name, and the slot must
        // then be empty.
        if (skin.value("weapon", "").empty()) {
            EXPECT_EQ(weapon, nullptr);
        } else {
            ASSERT_NE(weapon, nullptr);
            EXPECT_EQ(weapon->region, "weapons/" + skin.value("weapon", ""));
        }
    }
}

// Code finds these bones by name, so a rename in the rig would leave the lookup with a negative
// index.
TEST(RigContent, BirdHasTheBonesGameCodeTurns) {
    const auto data = LoadRig("bird");
    for (const char* bone : {"root", "hips", "body", "head", "IK", "beak", "jaw", "eye_near", "eye_far", "eyelid_near",
                             "eyelid_far", "wing_front", "wing_back", "weapon", "tail", "leg_near_upper",
                             "leg_near_lower", "foot_near", "leg_far_upper", "leg_far_lower", "foot_far"}) {
        EXPECT_GE(data->FindBone(bone), 0) << bone;
    }
    // The head hangs from IK, so turning IK aims everything the head carries.
    EXPECT_EQ(data->bones[data->FindBone("head")].parent, data->FindBone("IK"));
    for (const char* event : {"step", "couch", "fail", "shot"}) EXPECT_GE(data->FindEvent(event), 0) << event;
}

// When a run wraps, the pose goes from its last key straight to its first. Each bone channel must
// therefore have a key at both ends of the animation, with the same values.
TEST(RigContent, RunsLoopWithoutAJump) {
    const auto data = LoadRig("bird");
    for (const std::string& name : kRuns) {
        SCOPED_TRACE(name);
        const SkeletonAnimation* run = data->FindAnimation(name);
        ASSERT_NE(run, nullptr);
        ASSERT_FALSE(run->bones.empty());
        for (const BoneTimeline& timeline : run->bones) {
            SCOPED_TRACE(data->bones[timeline.bone].name + " channel " + std::to_string(int(timeline.channel)));
            const BoneKey& first = timeline.keys.front();
            const BoneKey& last = timeline.keys.back();
            EXPECT_FLOAT_EQ(first.time, 0);
            EXPECT_NEAR(last.time, run->duration, 1e-4);
            EXPECT_NEAR(first.x, last.x, 1e-4);
            EXPECT_NEAR(first.y, last.y, 1e-4);
        }
        // The end-to-end comparison above covers bone keys only, so runs may not swap attachments,
        // recolour slots or reorder drawing at all.
        EXPECT_TRUE(run->attachments.empty() && run->colors.empty() && run->drawOrder.empty());
    }
}

// Plays every animation the rig files hold, including any the table does not list, and goes by
// name to decide which events are due.
TEST(RigContent, EventsFireWhereTheGameListensForThem) {
    for (const RigCase& c : Rigs()) {
        const auto data = LoadRig(c.rig);
        for (const SkeletonAnimation& animation : data->animations) {
            SCOPED_TRACE(c.rig + " " + animation.name);
            // Not const, because indexing the map inserts a zero for an event that never fired,
            // which then fails the comparison.
            std::map<std::string, int> fired = PlayOnce(data, animation.name);
            const std::string& name = animation.name;
            if (std::find(kRuns.begin(), kRuns.end(), name) != kRuns.end()) {
                EXPECT_GE(fired["step"], 2);
            }
            // Matches anywhere in the name, so fail1, small_fail2 and run_glock_fail are all
            // included.
            if (name.find("fail") != std::string::npos) {
                EXPECT_GE(fired["fail"], 1);
            }
            // This includes run_knife_attack, so the knife needs a shot event as well.
            if (name.ends_with("_attack")) {
                EXPECT_GE(fired["shot"], 1);
            }
        }
    }
    // The logo's name matches none of the rules above, so its shot is checked separately.
    EXPECT_GE(PlayOnce(LoadRig("logo"), "idle")["shot"], 1);
}

// An attack can be layered over its run only if the two never drive the same thing. The first half
// checks this on the data, the second by playing both together.
TEST(RigContent, GunAttacksMoveOnlyTheUpperBodyAndShowOverTheirRuns) {
    const auto data = LoadRig("bird");
    const std::set<std::string> upper = {"wing_front", "wing_back", "head"};
    for (const std::string& gun : kGuns) {
        SCOPED_TRACE(gun);
        const SkeletonAnimation* run = data->FindAnimation("run_" + gun);
        const SkeletonAnimation* attack = data->FindAnimation("run_" + gun + "_attack");
        ASSERT_TRUE(run != nullptr && attack != nullptr);
        for (const BoneTimeline& timeline : attack->bones) {
            EXPECT_TRUE(Under(*data, timeline.bone, upper)) << data->bones[timeline.bone].name;
        }
        // An attachment swap belongs to a slot, so it is judged by the bone that slot hangs from.
        for (const AttachmentTimeline& timeline : attack->attachments) {
            EXPECT_TRUE(Under(*data, data->slots[timeline.slot].bone, upper)) << data->slots[timeline.slot].name;
        }
        // Both flag lists use the same index for the same property. One keyed by both animations
        // would let one track overwrite the other.
        for (size_t p = 0; p < run->keyed.size(); ++p) EXPECT_FALSE(run->keyed[p] && attack->keyed[p]) << p;

        // The attack on track 0 under the run on track 1: the gun recoils while the legs keep running.
        const float at = attack->events.front().time + 0.03f;
        Skeleton both(data), runOnly(data);
        AnimationState layered(data), alone(data);
        layered.SetAnimation(1, "run_" + gun, true);
        layered.SetAnimation(0, "run_" + gun + "_attack", false);
        alone.SetAnimation(1, "run_" + gun, true);
        // Both states get identical time steps, so any difference between the two skeletons comes
        // from the attack alone.
        for (auto* s : {&layered, &alone}) {
            s->Update(0);
            s->Update(at);
        }
        layered.Apply(both);
        alone.Apply(runOnly);
        both.UpdateWorldTransform();
        runOnly.UpdateWorldTransform();
        // The weapon must have turned by more than 2 against the plain run, which proves the
        // attack shows through the run on the higher track.
        EXPECT_GT(std::abs(both.FindBone("weapon")->WorldRotation() - runOnly.FindBone("weapon")->WorldRotation()), 2);
        // The foot must match to within float rounding, as nothing in the attack may reach the
        // legs.
        EXPECT_FLOAT_EQ(both.FindBone("foot_near")->WorldX(), runOnly.FindBone("foot_near")->WorldX());
        EXPECT_FLOAT_EQ(both.FindBone("foot_near")->WorldY(), runOnly.FindBone("foot_near")->WorldY());
    }
}
