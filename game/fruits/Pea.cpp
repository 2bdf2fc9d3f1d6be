/*
 * Carries the pod fruit from its level entry to the frame loop. The static checks vet the JSON,
 * ApplySettings turns it into curves under the centre, and Init lays peas on those curves, deals
 * out their types and measures the way that joins the pods. Init therefore needs the pods in
 * place, and the way functions need the distances Init measures. Each frame Update rolls the peas
 * inside their pods, then moves the holder and the insect along the way. Seeds are numbered pod
 * after pod, and the type lists and the bomb's offsets count by that order.
 */
#include "game/fruits/Pea.h"

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/Content.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/fruits/FruitInsect.h"
#include "game/fruits/FruitSection.h"
#include "game/fruits/SeedEffects.h"
#include "game/level/Hen.h"
#include "game/level/Insect.h"
#include "game/level/LayoutClock.h"
#include "game/level/Parts.h"
#include "game/level/CopyTemplate.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;
using engine::Vec2;
using engine::Vec3;

// Where no pods are given: three pods round the centre, each a gentle arc, counter-clockwise.
std::vector<std::vector<Vec2>> DefaultPods() {
    // Each pod spans 90 degrees at radius 1.8 and the pods start 120 degrees apart, which leaves
    // gaps of 30. The first has its points at -135, -105, -75 and -45 degrees, and the second
    // starts at -15.
    std::vector<std::vector<Vec2>> pods;
    for (int p = 0; p < 3; ++p) {
        std::vector<Vec2> points;
        for (int k = 0; k < 4; ++k) {
            const float a = (-90 + p * 120 - 45 + k * 30) * engine::kDegToRad;
            points.push_back(Vec2{std::cos(a), std::sin(a)} * 1.8f);
        }
        pods.push_back(points);
    }
    return pods;
}

// The pods of a section, or none when "pods" is absent or wrong (the section was checked).
std::vector<std::vector<Vec2>> PodsOf(const nlohmann::json& section) {
    std::vector<std::vector<Vec2>> pods;
    auto it = section.find("pods");
    if (it == section.end() || !it->is_array()) return pods;
    for (const nlohmann::json& pod : *it) {
        std::vector<Vec2> points;
        if (!pod.is_array()) continue;
        for (const nlohmann::json& p : pod) {
            // A malformed point is dropped while its pod keeps the others, so reading a wrong
            // entry shortens a pod instead of throwing.
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
                points.push_back({p[0].get<float>(), p[1].get<float>()});
            }
        }
        pods.push_back(std::move(points));
    }
    return pods;
}

// The result is false in every case, so a failing check can fill in both texts and leave in one
// return statement.
bool Bad(std::string& field, std::string& problem, std::string f, std::string p) {
    field = std::move(f);
    problem = std::move(p);
    return false;
}

// The difference lies between -180 and 180. From 170 to -170 it is 20, not -340, so half way is
// 180 and the end is 190, the same heading as -170. The result is not brought back into a single
// turn.
float TurnTowards(float from, float to, float t) {
    const float delta = std::remainder(to - from, 360.0f); // the shorter way round
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

// Stops at the first problem and names its place in field, such as pods[1][0] for the first point
// of the second pod.
bool Pea::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    if (auto it = section.find("peaSpeed"); it != section.end()) {
        // The type is tested first because get<double> throws on a string, say. A NaN would slip
        // past both comparisons, hence the test for a finite value.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > 50)
            return Bad(field, problem, "peaSpeed", "must be a number from 0 to 50");
    }
    if (!CheckInsectField(section, field, problem)) return false;
    auto pods = section.find("pods");
    if (pods == section.end()) return true; // the default pods
    if (!pods->is_array() || pods->empty() || pods->size() > maxPods)
        return Bad(field, problem, "pods", "must be a list of 1 to " + std::to_string(maxPods) + " pods");
    for (size_t i = 0; i < pods->size(); ++i) {
        const nlohmann::json& pod = (*pods)[i];
        const std::string where = "pods[" + std::to_string(i) + "]";
        if (!pod.is_array() || pod.size() < 2 || pod.size() > maxPodPoints)
            return Bad(field, problem, where, "must be a list of 2 to " + std::to_string(maxPodPoints) + " points");
        std::vector<Vec2> points;
        for (size_t k = 0; k < pod.size(); ++k) {
            const nlohmann::json& p = pod[k];
            const bool pair = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
            // pair must come first: the coordinates may be read only once p is known to hold two
            // numbers.
            const bool inside = pair && std::isfinite(p[0].get<double>()) && std::isfinite(p[1].get<double>()) &&
                                std::fabs(p[0].get<double>()) <= maxCoordinate &&
                                std::fabs(p[1].get<double>()) <= maxCoordinate;
            if (!inside) {
                std::ostringstream text;
                text << "must be a point [x, y] within " << maxCoordinate << " of the centre";
                return Bad(field, problem, where + "[" + std::to_string(k) + "]", text.str());
            }
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        // The length is measured on the curve itself, since two equal points would pass the tests
        // above and still give a pod of no length.
        if (engine::Curve(points).Length() < minPodLength) {
            std::ostringstream text;
            text << "is shorter than " << minPodLength << " world units";
            return Bad(field, problem, where, text.str());
        }
    }
    return true;
}

// Init deals seedsAmount / pods peas to each pod in whole numbers, so with fewer seeds than pods
// all of them would stay empty: 2 seeds on the 3 default pods give 0 each.
bool Pea::CheckEntry(const LevelSettings& settings, std::string& field, std::string& problem) {
    const size_t count = settings.fruit.contains("pods") ? PodsOf(settings.fruit).size() : DefaultPods().size();
    if (size_t(settings.seedsAmount) < count)
        return Bad(field, problem, "seedsAmount", "must be at least the number of pods (" + std::to_string(count) + ")");
    if (settings.seedsAmount > 240) return Bad(field, problem, "seedsAmount", "must be at most 240 on pea pods");
    return true;
}

void Pea::ApplySettings(const LevelSettings& settings) {
    Level::ApplySettings(settings);
    const nlohmann::json& section = settings.fruit;
    peaSpeed = section.value("peaSpeed", 1.0f);
    insectTemplate = InsectTemplateOf(section);
    std::vector<std::vector<Vec2>> given = PodsOf(section);
    SetPods(given.empty() ? DefaultPods() : given);
}

// Replaces the whole set: the old pods' nodes are destroyed first, and without a center no new
// ones are made. The order of podPoints becomes the order of the way. The distances along the way
// are not touched here, so Init has to run afterwards.
void Pea::SetPods(const std::vector<std::vector<Vec2>>& podPoints) {
    engine::World& world = engine::World::Current();
    for (const auto& pod : pods) {
        if (pod) world.Destroy(pod->GetNode());
    }
    pods.clear();
    if (!center) return;
    for (size_t i = 0; i < podPoints.size(); ++i) {
        engine::Node* node = world.CreateNode("Pod" + std::to_string(i), center.Get());
        auto* path = node->AddComponent<engine::ScenePath>();
        path->curve.SetPoints(podPoints[i]); // measured once, here
        pods.emplace_back(path);
    }
}

engine::Node* Pea::Copy(const std::string& templateName, engine::Node* parent) const {
    return CopyTemplate(templateName, parent);
}

// Picks the special places by index first, then makes the peas, then gives them their types, and
// measures the way last, before the sequences that use it start.
void Pea::Init() {
    mobileSeedsOnPods.clear();
    if (Hen* hen = Hen::Instance()) hen->correction = {};
    // Seeded ahead of the first draw, so the places and sizes drawn below follow from the layout
    // clock.
    engine::Random::InitState(uint32_t(LayoutClockSecond() * 1000));
    const int n = std::max(seedsAmount, 1);
    // Mends a single step past either end and no more: with n = 20, index 20 becomes 0 and -1
    // becomes 19.
    auto wrap = [n](int i) { return i >= n ? 0 : i < 0 ? n - 1 : i; };
    auto near = [n](int e, int c) { return std::abs(e - c) <= 3 || std::abs(e - c + n) <= 3; };
    std::vector<int> badList, bombList;
    int s = -1;
    if (gameplayChangingSeedType != GameplayChangingSeedType::GCST_None) {
        s = engine::Random::Range(0, n);
        badList.push_back(wrap(s + 1));
        badList.push_back(wrap(s - 1));
    }
    // The spacing rule may leave no room on a small fruit, so the draws are capped: after 100 the
    // fruit gets fewer bombs than asked for instead of looping for ever. Each bomb also claims a
    // bad seed on either side.
    for (int draws = 0; int(bombList.size()) < bombsAmount && draws < 100; ++draws) {
        const int c = engine::Random::Range(0, n);
        if (near(s, c) || std::any_of(bombList.begin(), bombList.end(), [&](int e) { return near(e, c); })) continue;
        bombList.push_back(c);
        badList.push_back(wrap(c + 1));
        badList.push_back(wrap(c - 1));
    }
    // The bad seeds beside the changing seed and the bombs already count towards badSeedsAmount.
    // With one of each the list holds 4, so an amount of 6 draws 2 more, while an amount of 3
    // draws none and leaves the 4.
    for (int draws = 0; int(badList.size()) < badSeedsAmount && draws < 100; ++draws) {
        const int c = engine::Random::Range(0, n);
        if (Contains(badList, c) || c == s || Contains(bombList, c)) continue;
        badList.push_back(c);
    }

    seeds.clear();
    badSeeds.clear();
    goodSeedCounter = 0;
    const int podCount = int(pods.size());
    // Whole division, and the remainder is not dealt out: 20 seeds on 3 pods give 6 to each, 18
    // peas in all.
    const int perPod = podCount > 0 ? n / podCount : 0;
    for (int i = 0; i < podCount; ++i) {
        mobileSeedsOnPods.emplace_back();
        const engine::ScenePath* pod = pods[size_t(i)].Get();
        const float length = pod->WorldLength();
        const int first = i * perPod;
        std::vector<float> lengths;
        float sum = 0;
        for (int k = 0; k < perPod; ++k) {
            // These are relative weights, not lengths. Bombs and the changing seed take the middle
            // value, so their size varies only with their neighbours' draws.
            const bool fixed = first + k == s || Contains(bombList, first + k);
            lengths.push_back(fixed ? 100.0f : engine::Random::Range(80.0f, 120.0f));
            sum += lengths.back();
        }
        float centre = 0;
        for (int k = 0; k < perPod; ++k) {
            // Dividing by the sum makes the shares fill the pod exactly, and each centre lies half
            // the previous share plus half its own further on. On a pod of length 2, weights 80
            // and 120 give shares 0.8 and 1.2 and centres 0.4 and 1.4, so the two peas meet at
            // 0.8.
            const float l = lengths[size_t(k)] * length / sum;
            centre += k == 0 ? l / 2 : lengths[size_t(k - 1)] * length / sum / 2 + l / 2;
            engine::Node* node = Copy(seedTemplate, center.Get());
            PeaSeed* pea = node != nullptr ? node->GetComponent<PeaSeed>() : nullptr;
            if (pea == nullptr) continue;
            pea->podNumber = i;
            pea->positionInPea = length > 0 ? centre / length : 0.5f;
            node->SetPosition(pod->WorldPositionAt(pea->positionInPea));
            node->SetRotation(pod->WorldHeadingAt(pea->positionInPea) + 180);
            // The pea's diameter becomes its share of the pod: a share of 0.5 with a radius of
            // 0.25 gives scale 1.
            const float scale = l / (2 * pea->GetRadius());
            node->localScale = {scale, scale, 1};
            pea->movementDirection = 0;
            // Peas join the list in order along the pod. RollPeas relies on this to find a pea's
            // neighbours at k - 1 and k + 1.
            mobileSeedsOnPods.back().emplace_back(pea);
            seeds.emplace_back(pea);
        }
        DrawPod(pod->Owner(), pod->curve);
    }
    // Types wait until the peas of all pods exist, because the lists hold indices that run through
    // the whole fruit.
    for (size_t w = 0; w < seeds.size(); ++w) {
        Seed* seed = seeds[w].Get();
        const int index = int(w);
        Type type = ListedType(index, badList, bombList, {}, {}, Type::Good); // no lasers nor colours on pods
        // Only a place that came back as Good can take the changing type. Without a changing seed
        // s is -1, which no index equals.
        if (type == Type::Good && index == s) type = ChangingSeedType(gameplayChangingSeedType);
        if (type == Type::Bad) badSeeds.emplace_back(seed);
        if (type == Type::Good) ++goodSeedCounter;
        seed->InitType(type);
    }

    // Pod lengths and the straight gaps between pods are added up into distances from the first
    // pod's start. Two pods of length 2 with gaps of 1 give podStarts 0 and 3 and podEnds 2 and 5.
    podStarts.clear();
    podEnds.clear();
    henWayLength = 0;
    for (int i = 0; i < podCount; ++i) {
        const engine::ScenePath* pod = pods[size_t(i)].Get();
        if (i > 0) {
            henWayLength += Vec3::Distance(pods[size_t(i - 1)]->WorldPositionAt(1), pod->WorldPositionAt(0));
        }
        podStarts.push_back(henWayLength);
        henWayLength += pod->WorldLength();
        podEnds.push_back(henWayLength);
    }
    // The closing gap, from the last pod's end to the first one's start, brings that example to 6.
    // It has no entry in podStarts, so AlongWay deals with it after its loop.
    if (podCount > 0) henWayLength += Vec3::Distance(pods.back()->WorldPositionAt(1), pods[0]->WorldPositionAt(0));

    // Has to follow the measuring above, since InsectAppearSequence reads henWayLength as soon as
    // it is called.
    if (insectPresent) StartSequence(InsectAppearSequence());
    wormSequence = StartSequence(WormSequence());
    goodSeedsOnStart = goodSeedCounter;
    wormCounter = 3;
}

void Pea::Start() { StartSequence(SwayStalks()); }

engine::Task Pea::SwayStalks() {
    co_await engine::NextFrame{}; // the stalks' skeletons wake after the fruit
    std::vector<engine::SkeletonPlayer*> stalks;
    GetNode()->GetComponentsInChildren(stalks);
    float phase = 0;
    for (engine::SkeletonPlayer* stalk : stalks) {
        // Other skeletons can hang below this node too, such as a pea's worm, and their animation
        // is not this sequence's business.
        if (stalk->rig != "pea_stalk") continue;
        engine::TrackEntry entry = PlayAnimation(engine::Ref<engine::SkeletonPlayer>(stalk), 0, "idle", true);
        entry.SetTrackTime(phase); // out of step, without a draw from the level's generator
        phase += 0.9f;
    }
}

void Pea::Update() {
    if (LevelPaused()) return;
    const float dt = engine::Time::DeltaTime();
    RollPeas(dt);
    WalkTheWay(dt);
}

// Works through each pod in two passes: the first predicts where its peas would go, the second
// lets each one move or turns it back, in list order. A pea is thus tested against a neighbour
// before it that may already have moved this frame. movementDirection stays within -1 to 1.
void Pea::RollPeas(float dt) {
    constexpr float r = PeaSeed::radius;
    for (auto& list : mobileSeedsOnPods) {
        // Eaten and destroyed peas go first: the loops below dereference the refs untested, and
        // neighbours in the list must be peas that still fill a place in the pod.
        std::erase_if(list, [](const engine::Ref<PeaSeed>& pea) { return !pea || pea->seedState == State::Eaten; });
    }
    for (size_t p = 0; p < mobileSeedsOnPods.size() && p < pods.size(); ++p) {
        const engine::ScenePath* pod = pods[p].Get();
        // The floor keeps the divisions below defined for a pod of no length.
        const float length = std::max(pod->WorldLength(), 1e-4f);
        for (const engine::Ref<PeaSeed>& ref : mobileSeedsOnPods[p]) {
            PeaSeed& pea = *ref;
            // A pea that keeps still predicts its own place, so it stays put while its neighbours
            // bounce off it. The others move by a fraction of the pod: speed 1 for 0.02 seconds on
            // a length of 2 is a step of 0.01.
            const bool still = pea.seedType == Type::Bomb || pea.seedType == Type::UFO || pea.seedState == State::Worm;
            const float step = dt * peaSpeed / length;
            pea.predictedPositionInPea = still ? pea.positionInPea
                                               : pea.positionInPea + (pea.movementDirection < 0 ? -step : step);
            pea.predictedPosition = pod->WorldPositionAt(pea.predictedPositionInPea);
        }
        auto& list = mobileSeedsOnPods[p];
        for (size_t k = 0; k < list.size(); ++k) {
            PeaSeed& pea = *list[k];
            engine::Node& node = pea.Owner();
            const float size = node.localScale.x;
            // The pea's own radius as a fraction of the pod, so that its edge, not its centre,
            // stops at the end. At scale 1 on a pod of length 2 it is 0.125.
            const float margin = r * size / length;
            auto touches = [&](const PeaSeed& other) {
                return Vec2::Distance(pea.predictedPosition.XY(), other.Owner().GetPosition().XY()) <
                       r * (size + other.Owner().localScale.x);
            };
            // A step longer than the gap to the next pea (a fast pea, a long frame) would carry it
            // through that pea or past it to the pod's end; reaching the neighbour's place on the
            // pod counts as meeting it, first, so peas keep their order.
            const bool forward = pea.movementDirection >= 0;
            const PeaSeed* passed = forward ? (k + 1 < list.size() ? list[k + 1].Get() : nullptr)
                                            : (k > 0 ? list[k - 1].Get() : nullptr);
            if (passed != nullptr && (forward ? pea.predictedPositionInPea >= passed->positionInPea
                                              : pea.predictedPositionInPea <= passed->positionInPea)) {
                // A meeting changes the direction only; the pea keeps its place for this frame.
                // From 0 it goes to -1 and turns back at once, but from 1, as set at the pod's
                // start, it goes to 0, which is still forward, and needs a second meeting to turn.
                pea.movementDirection += forward ? -1 : 1;
            } else if (pea.predictedPositionInPea < margin) {
                // An end, unlike a meeting, puts the pea exactly on the limit, so a long step
                // can't leave it hanging out of the pod.
                pea.movementDirection = 1;
                pea.positionInPea = margin;
                node.SetPosition(pod->WorldPositionAt(margin));
            } else if (pea.predictedPositionInPea > 1 - margin) {
                pea.movementDirection = -1;
                pea.positionInPea = 1 - margin;
                node.SetPosition(pod->WorldPositionAt(1 - margin));
            } else if (pea.movementDirection < 0 && k > 0 && touches(*list[k - 1])) {
                pea.movementDirection += 1;
            } else if (pea.movementDirection >= 0 && k + 1 < list.size() && touches(*list[k + 1])) {
                pea.movementDirection -= 1;
            } else {
                const Vec3 now = node.GetPosition();
                const float d = Vec2::Distance(now.XY(), pea.predictedPosition.XY());
                // Rolling without slipping: one circumference of travel makes one full turn. At
                // scale 1 the circumference is about 1.57, so a move of 0.02 turns the pea by
                // about 4.6 degrees, with the sign taken from whether it goes left or right.
                const float turn = d * 360 / (2 * engine::kPi * r * size);
                node.localRotation += now.x > pea.predictedPosition.x ? turn : -turn;
                pea.positionInPea = pea.predictedPositionInPea;
                node.SetPosition(pea.predictedPosition);
            }
        }
    }
}

float Pea::WrapOnWay(float distance) const {
    // Written as a negated test so that a NaN length is caught along with zero. With no way to
    // walk, or a distance that is not finite, the start of the way is the answer.
    if (!(henWayLength > 0) || !std::isfinite(distance)) return 0;
    // fmod keeps the sign, so a negative remainder needs one more length: on a way of 6, 7.5
    // becomes 1.5 and -1 becomes 5. Rounding may turn a tiny negative into the full length, which
    // AlongWay accepts.
    distance = std::fmod(distance, henWayLength);
    return distance < 0 ? distance + henWayLength : distance;
}

// The holder goes backwards along the way and the insect forwards, at the same speed, so they come
// towards each other and their rotations differ by 180 degrees for the same heading. The holder
// does not hang from center, so its place is read from the pods anew each frame, even at a
// henSpeed of 0, to follow their turning.
void Pea::WalkTheWay(float dt) {
    currentHenholderPositionOnWay = WrapOnWay(currentHenholderPositionOnWay - dt * henSpeed);
    if (engine::Node* anchor = henHolder.Get()) {
        anchor->SetPosition(GetPositionOnHenWay(currentHenholderPositionOnWay));
        anchor->SetRotation(GetRotationOnHenWay(currentHenholderPositionOnWay) + 90);
    }
    if (Insect* visitor = insect.Get()) {
        currentInsectPositionOnWay = WrapOnWay(currentInsectPositionOnWay + dt * henSpeed);
        visitor->Owner().SetPosition(GetPositionOnHenWay(currentInsectPositionOnWay));
        visitor->Owner().SetRotation(GetRotationOnHenWay(currentInsectPositionOnWay) - 90);
    }
    if (engine::Node* middle = center.Get()) middle->localRotation += speed * dt;
}

template <class T, class OnPod, class Gap>
T Pea::AlongWay(float d, T none, OnPod onPod, Gap gap) const {
    // Negated so that NaN is turned away together with negative distances; both ends of the way
    // are allowed.
    if (!(d >= 0) || d > henWayLength || pods.empty()) return none;
    for (size_t i = 0; i < pods.size(); ++i) {
        // podStarts[0] is 0 and d is not negative, so this can't be true for the first pod and i -
        // 1 stays in range. With starts 0 and 3, ends 2 and 5 and a way of 6, 2.5 is half way
        // through the gap from pod 0 to pod 1, 4 is the middle of pod 1, and 5.5 is half way
        // through the closing gap.
        if (d < podStarts[i]) {
            const float span = podStarts[i] - podEnds[i - 1];
            return gap(i - 1, i, span > 0 ? (d - podEnds[i - 1]) / span : 1);
        }
        if (d <= podEnds[i]) {
            const float span = podEnds[i] - podStarts[i];
            return onPod(i, span > 0 ? (d - podStarts[i]) / span : 0);
        }
    }
    const float span = henWayLength - podEnds.back();
    return gap(pods.size() - 1, 0, span > 0 ? (d - podEnds.back()) / span : 1);
}

Vec3 Pea::GetPositionOnHenWay(float d) const {
    auto onPod = [&](size_t i, float t) { return pods[i]->WorldPositionAt(t); };
    auto gap = [&](size_t from, size_t to, float t) {
        // The hop takes the middle half of the gap: the walker waits on the pod's end for the
        // first quarter, crosses, and waits on the next pod's start for the last. A fraction of
        // 0.375 becomes 0.25, and 0.5 stays 0.5.
        const float reshaped = t < 0.25f ? 0 : t > 0.75f ? 1 : std::clamp(2 * t - 0.5f, 0.0f, 1.0f);
        return engine::Lerp(pods[from]->WorldPositionAt(1), pods[to]->WorldPositionAt(0), reshaped);
    };
    return AlongWay(d, Vec3{}, onPod, gap);
}

float Pea::GetRotationOnHenWay(float d) const {
    auto onPod = [&](size_t i, float t) { return pods[i]->WorldHeadingAt(t); };
    auto gap = [&](size_t from, size_t to, float t) {
        // The turn uses the plain fraction, so the walker is already turning while its position
        // still waits at either side of the hop.
        return TurnTowards(pods[from]->WorldHeadingAt(1), pods[to]->WorldHeadingAt(0), t);
    };
    return AlongWay(d, 0.0f, onPod, gap);
}

// Moves the holder to the probed point of the way nearest to initialPosition and stores that
// distance, so WalkTheWay carries on from there. Needs the way Init has measured; of equally near
// points the first one wins.
engine::Node* Pea::GetHenHolder(Vec3 initialPosition) {
    engine::Node* anchor = henHolder.Get();
    if (anchor == nullptr) return GetNode();
    // Probes every tenth of a unit; the way is at most a few hundred units (the pods' points
    // are kept near the centre at load), and the count is capped besides.
    float best = 0, bestDistance = INFINITY;
    const int probes = int(std::min(henWayLength / probeStep, 100000.0f));
    for (int k = 0; k <= probes; ++k) {
        const float d = float(k) * probeStep;
        // The product may round to just past the end, where GetPositionOnHenWay would answer with
        // the origin and could win as a false nearest point.
        if (d > henWayLength) break;
        const float distance = Vec2::Distance(GetPositionOnHenWay(d).XY(), initialPosition.XY());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = d;
        }
    }
    currentHenholderPositionOnWay = best;
    anchor->SetPosition(GetPositionOnHenWay(best));
    anchor->SetRotation(GetRotationOnHenWay(best) + 90);
    return anchor;
}

void Pea::BombExplode(Seed* bomb) {
    const auto it = std::find(seeds.begin(), seeds.end(), engine::Ref<Seed>(bomb));
    if (it == seeds.end()) return;
    // The offsets count in seeds, not in distance. That list keeps eaten peas, and rolling does
    // not change the order, so an index still stands for the same place in the row. With 6 peas to
    // a pod, a bomb at index 5 has 6 and 7 on the next pod.
    std::vector<engine::Ref<Seed>> neighbours = RingBlast(seeds, int(it - seeds.begin()), {1, 2, -1, -2}, bomb,
                                                          [this](Seed& seed) { CountBlasted(*this, seed); });
    StartSequence(ExplodeSequence(std::move(neighbours)));
}

engine::Task Pea::ExplodeSequence(std::vector<engine::Ref<Seed>> neighbours) {
    return BlowAway(std::move(neighbours));
}

engine::Task Pea::InsectAppearSequence() {
    // Half way round from the start of the way. It is stored before the drop, so WalkTheWay later
    // moves the insect on from the point where it landed.
    currentInsectPositionOnWay = henWayLength * 0.5f;
    const Vec3 to = GetPositionOnHenWay(currentInsectPositionOnWay);
    return InsectDrop(*this, insectTemplate, to, GetRotationOnHenWay(currentInsectPositionOnWay) - 90);
}

engine::Task Pea::WormSequence() {
    WormRules rules;
    rules.ready = [this](Seed& seed) {
        // The worm leans out of the pod, whichever way the pea has rolled.
        auto* pea = dynamic_cast<PeaSeed*>(&seed);
        if (pea != nullptr && pea->podNumber >= 0 && size_t(pea->podNumber) < pods.size()) {
            // Taken when the worm is about to come out, because the pod's heading depends on how
            // far the pea has rolled. PeaSeed::WormGetOut hands this angle to the worm's holder as
            // a world rotation, which cancels the pea's own rolling.
            pea->wormAngle = pods[size_t(pea->podNumber)]->WorldHeadingAt(pea->positionInPea) + 180;
        }
    };
    return WormRounds(*this, std::move(rules));
}

void Pea::DrawPod(engine::Node& pod, const engine::Curve& curve) const {
    // The shell is as wide as a pea and a half, drawn in three strokes: its outline, its skin and
    // a pale groove down the middle where the peas sit; round ends and a stalk at the start.
    const int perPod = pods.empty() ? 1 : std::max(1, std::max(seedsAmount, 1) / int(pods.size()));
    // The width follows the mean share of a pea: 6 peas on a length of 3 have 0.5 each, which
    // gives 0.59. The limits keep crowded pods visible and sparse ones slim.
    const float across = std::clamp(curve.Length() / float(perPod) * 1.18f, 0.35f, 1.0f);
    std::vector<Vec2> points;
    constexpr int samples = 64;
    for (int i = 0; i <= samples; ++i) points.push_back(curve.PositionAt(float(i) / samples));
    engine::World& world = engine::World::Current();
    auto stroke = [&](const char* name, float width, engine::Color colour, int order) {
        engine::Node* node = world.CreateNode(name, &pod);
        auto* line = node->AddComponent<engine::LineRenderer>();
        line->points = points;
        line->width = width;
        line->color = colour;
        line->roundJoins = true;
        line->draw.sortingOrder = order;
        // The line ends flat, so a disc of half its width rounds off each end. It takes the
        // stroke's colour and order to merge with it.
        for (const Vec2& end : {points.front(), points.back()}) {
            engine::Node* cap = world.CreateNode(std::string(name) + "Cap", node);
            cap->localPosition = end;
            auto* disc = cap->AddComponent<engine::ShapeRenderer>();
            disc->radius = width / 2;
            disc->color = colour;
            disc->draw.sortingOrder = order;
        }
    };
    // The orders put the outline at the bottom, then the skin, the groove and the stalk at -1, and
    // all of them below the peas, whose pictures start at 0.
    stroke("Outline", across + 0.07f, engine::Color::FromBytes(0x1A, 0x42, 0x18), -4);
    stroke("Shell", across, engine::Color::FromBytes(0x4F, 0xA8, 0x3A), -3);
    stroke("Groove", across * 0.62f, engine::Color::FromBytes(0xD2, 0xF5, 0x96), -2);
    // The stalk sways when its rig is in; until then it is the still picture.
    engine::Node* stalk = world.CreateNode("Stalk", &pod);
    std::error_code ec;
    // With an error code exists does not throw, and a lookup that fails counts as no rig, which
    // leads to the still picture.
    if (std::filesystem::exists(engine::Content::Path("rigs/pea_stalk.json"), ec)) {
        auto* skeleton = stalk->AddComponent<engine::SkeletonPlayer>();
        skeleton->rig = "pea_stalk";
        skeleton->atlas = "level";
        skeleton->sortingOrder = -1;
        const float scale = across * 0.9f / 0.44f; // the art is 44 units square
        stalk->localScale = {scale, scale, 1};
    } else {
        auto* sprite = stalk->AddComponent<engine::SpriteRenderer>();
        sprite->atlas = "level";
        sprite->region = "peas/stalk";
        sprite->size = {across * 0.9f, across * 0.9f};
        sprite->draw.sortingOrder = -1;
    }
    const Vec2 start = curve.PositionAt(0);
    // The stalk's middle lies 0.4 of the width outside the start, within the round end's radius of
    // 0.5, so the two overlap without a gap.
    stalk->localPosition = Vec3(start - curve.DirectionAt(0) * (across * 0.4f));
    stalk->localRotation = curve.HeadingAt(0) + 180; // pointing back, away from the peas
}

void Pea::BuildTemplate(engine::Node& root) {
    engine::World& world = engine::World::Current();
    root.SetActive(false); // copies wake once the level flow has configured them
    auto* pea = root.AddComponent<Pea>();
    // Both hang from the root side by side: what is under center turns with the fruit, while the
    // holder is placed by WalkTheWay. The pods are not part of the template; SetPods makes them.
    pea->center = world.CreateNode("Center", &root);
    pea->henHolder = world.CreateNode("HenHolder", &root);
}

} // namespace game
