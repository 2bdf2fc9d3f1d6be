/*
 * Builds the shop panel's node tree and hands the pieces to a Skins component, which runs the shop
 * from then on. Build lays out one tall column holding the gift row and a card per bird, then the
 * title bar, the celebration and the sounds. Each card is added to several parallel vectors on
 * Skins, so the cards must be built in skin order for index n to mean skin n in all of them. Taps
 * reach Skins through weak references that are checked on every press. The names on the cards come
 * from a JSON file, with the rig's own names as the fallback.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/level/Gameplay.h"
#include "game/level/ScalingButton.h"
#include "game/level/StateAnimator.h"
#include "game/screens/MenuKit.h"
#include "game/screens/SkinManager.h"
#include "game/screens/Skins.h"

namespace game {
namespace {
using engine::Node;
using engine::Vec2;

// Used for the bird names on the cards, which also drop the text effect.
const engine::Color inkBrown = engine::Color::FromBytes(0x5A, 0x3E, 0x1E);

// A picture from the shop's own atlas.
void ShopImage(Node& node, const char* region) { menu::Image(node, region)->atlas = "shop"; }

// A node hung from the top centre of its parent.
Node* TopNode(Node& parent, const char* name, Vec2 position, Vec2 size) {
    // Anchor and pivot both sit at the top centre, so a position's y is the distance from the
    // parent's top edge to the node's own top edge, negative going down. The column's rows rely on
    // this: their offsets need no correction for half a height.
    Node* node = menu::Ui(parent, name, {0.5f, 1}, position, size);
    node->GetComponent<engine::UiRect>()->pivot = {0.5f, 1};
    return node;
}

// The names players read, from content/skins.json; the rig's skin name where it has none.
std::vector<std::string> DisplayNames(const SkinManager* skins, size_t count) {
    // The fallback names go in first and the file only overwrites them. A missing file, a broken
    // one or a skin the file leaves out therefore still has a usable name, and the result holds
    // exactly count entries in every case.
    std::vector<std::string> names(count);
    for (size_t n = 0; n < count; ++n) names[n] = skins != nullptr ? skins->GetAnimationName(int32_t(n)) : "";
    const std::string path = engine::Content::Path("skins.json");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing. A file that could not be opened gives empty text and ends up in the same branch
    // below, where the stream's state picks the wording of the warning.
    const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || list.is_discarded() || !list.is_array()) {
        engine::Log::Warning(path + (in ? ": not a JSON list of skins" : ": cannot be read") +
                             "; the shop shows the rig's skin names");
        return names;
    }
    for (const auto& entry : list) {
        // On an entry that is not an object, find returns end, so a stray number or string in the
        // list is reported and skipped like an entry with a missing key. One bad entry does not
        // cost the others their names.
        const auto id = entry.find("id");
        const auto name = entry.find("displayName");
        if (id == entry.end() || !id->is_number_integer() || name == entry.end() || !name->is_string()) {
            engine::Log::Warning(path + ": a skin entry without an integer \"id\" and a \"displayName\"");
            continue;
        }
        // Read as 64 bits and range-checked before it becomes an index. An id below zero or past
        // the last skin is passed over without a warning, and when an id appears twice the later
        // entry wins.
        const int64_t n = id->get<int64_t>();
        if (n >= 0 && size_t(n) < count) names[size_t(n)] = name->get<std::string>();
    }
    return names;
}

// The bar is anchored across the panel's full top edge, so its width follows the panel and only
// the height is fixed. The lighter face stops 10 units above the bottom, which leaves the darker
// pink showing as a rim.
void BuildHeader(Node& panel, Skins& shop) {
    Node* header = menu::Ui(panel, "Header", {0, 1}, {0, 0}, {0, Skins::headerHeight});
    auto* rect = header->GetComponent<engine::UiRect>();
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    menu::Image(*header, nullptr, engine::Color::FromBytes(0xE0, 0x50, 0x8A));
    Node* face = menu::FullScreen(*menu::Ui(*header, "Face", {0, 0}, {0, 0}, {0, 0}));
    face->GetComponent<engine::UiRect>()->SetOffsetMin({0, 10});
    menu::Image(*face, nullptr, engine::Color::FromBytes(0xFF, 0x7B, 0xAC));
    menu::Text(*menu::Ui(*header, "Title", {0.5f, 1}, {-40, -80}, {320, 80}), "MY BIRDS", 56);
    Node* close = menu::Ui(*header, "Close", {0, 1}, {75, -80}, {96, 96});
    menu::Image(*close, "buttons/close");
    const engine::Ref<Skins> self(&shop);
    menu::Press(*close, [self] {
        if (Skins* s = self.Get()) s->CloseSkins();
    });
}

// The row's top is at -180 and it is 190 high, so it ends at -370, 20 units above the point where
// the bird rows begin (-390). Its width of 660 matches the outer edges of the two card columns.
void BuildGift(Node& content, Skins& shop) {
    Node* gift = TopNode(content, "VideoGift", {0, -Skins::headerHeight - 20}, {660, Skins::giftHeight - 40});
    ShopImage(*gift, "shop/gift");
    menu::Image(*menu::Ui(*gift, "Icon", {0, 0.5f}, {100, 4}, {120, 120}), "buttons/video");
    menu::Text(*menu::Ui(*gift, "Caption", {0.5f, 0.5f}, {40, 30}, {380, 60}), "FREE COINS", 48);
    Node* reward = menu::Ui(*gift, "Reward", {0.5f, 0.5f}, {40, -36}, {300, 60});
    menu::Image(*menu::Ui(*reward, "Coin", {0.5f, 0.5f}, {-50, 0}, {56, 56}), "coin");
    auto* amount = menu::Text(*menu::Ui(*reward, "Amount", {0.5f, 0.5f}, {20, 0}, {120, 60}),
                              "+" + std::to_string(Skins::giftCoins), 46);
    amount->color = engine::Color::FromBytes(0xFF, 0xF4, 0xA8);
    const engine::Ref<Skins> self(&shop);
    menu::Press(*gift, [self] {
        if (Skins* s = self.Get()) s->VideoTapped();
    });
    shop.videoButton = gift;
}

// Builds one card and records its parts under index n. It appends instead of writing to a slot, so
// it must be called once per skin, counting up from zero.
void BuildCell(Node& content, Skins& shop, int32_t n, const std::string& name) {
    const int32_t row = n / Skins::columns, column = n % Skins::columns;
    // Columns are centred around x = 0 and rows go down from below the title bar and gift row.
    // With two columns, skin 3 is in row 1, column 1: x = (1 - 0.5) * 340 = 170 and y = -160 - 230
    // - 330 - 10 = -730. The 10 here and the 20 taken off the card's height leave an even gap
    // between rows.
    const Vec2 at{(float(column) - 0.5f * float(Skins::columns - 1)) * Skins::columnWidth,
                  -Skins::headerHeight - Skins::giftHeight - Skins::rowHeight * float(row) - 10};
    Node* cell = TopNode(content, "Skin", at, {320, Skins::rowHeight - 20});
    ShopImage(*cell, "shop/cell");
    Node* glow = menu::Ui(*cell, "YellowBack", {0.5f, 0.5f}, {0, 10}, {250, 250});
    ShopImage(*glow, "shop/yellow_back");
    Node* holder = menu::Ui(*cell, "Holder", {0.5f, 0.5f}, {0, -92}, {240, 200});
    // The bird is a child of the holder, and it is the holder that goes into birdHolders. The
    // graphic is found from there by the name "Bird", so that name must stay.
    Node* bird = menu::Ui(*holder, "Bird", {0.5f, 0.5f}, {0, 0}, {240, 200});
    menu::Rig(*bird, "bird", "bird", 85);
    auto* label = menu::Text(*menu::Ui(*cell, "Name", {0.5f, 1}, {0, -36}, {300, 50}), name, 32);
    label->effect = engine::TextEffect::None;
    label->color = inkBrown;
    Node* badge = menu::Ui(*cell, "Worn", {1, 1}, {-40, -40}, {64, 64}, false);
    ShopImage(*badge, "shop/worn");
    Node* price = menu::Ui(*cell, "Price", {0.5f, 0}, {0, 34}, {200, 64});
    ShopImage(*price, "shop/price");
    // Coin and video icon share the same spot left of the number, since a price is either coins or
    // videos. The text starts empty and is left for Skins to fill in.
    Node* coin = menu::Ui(*price, "Coin", {0, 0.5f}, {38, 0}, {48, 48});
    menu::Image(*coin, "coin");
    Node* video = menu::Ui(*price, "Video", {0, 0.5f}, {38, 0}, {52, 52});
    ShopImage(*video, "shop/video_icon");
    auto* text = menu::Text(*menu::Ui(*price, "Text", {0.5f, 0.5f}, {22, 2}, {130, 56}), "", 38);
    const engine::Ref<Skins> self(&shop);
    cell->GetComponent<engine::UiRect>()->raycastTarget = true;
    cell->AddComponent<engine::Button>()->onClick = [self, n] {
        if (Skins* s = self.Get()) s->OnSkinClicked(n);
    };
    cell->AddComponent<ScalingButton>();
    // These seven vectors must grow together. Skipping one for some card would shift every later
    // skin's entry in it.
    shop.birdHolders.push_back(holder);
    shop.priceHolders.push_back(price);
    shop.priceTexts.push_back(text);
    shop.priceCoins.push_back(coin);
    shop.priceVideos.push_back(video);
    shop.yellowBacks.push_back(glow);
    shop.wornBadges.push_back(badge);
}

// Makes the celebration screen with its rays, bird and texts, and the page turn that ends it. The
// page turn hangs from the panel, not from the celebration screen, so it can be shown and hidden
// separately.
void BuildCelebration(Node& panel, Skins& shop) {
    Node* screen = menu::FullScreen(*menu::Ui(panel, "NewSkinScreen", {0, 0}, {0, 0}, {0, 0}, false));
    menu::Cover(*screen, 1);
    screen->GetComponent<engine::UiImage>()->color = engine::Color::FromBytes(0x3A, 0x2E, 0x42);
    Node* rays = menu::Ui(*screen, "Rays", {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Where the rays' rig cannot be made, a still picture takes its place on the same node, so
    // shop.rays is valid either way.
    if (menu::Rig(*rays, "shoprays", "shop", 100) == nullptr) ShopImage(*rays, "shop/rays");
    Node* bird = menu::Ui(*screen, "NewSkin", {0.5f, 0.5f}, {0, 0}, {10, 10});
    menu::Rig(*bird, "bird", "bird", 150);
    shop.newSkinAnimator = bird->AddComponent<StateAnimator>();
    menu::Text(*menu::Ui(*screen, "Caption", {0.5f, 0.5f}, {0, 420}, {700, 110}), "NEW BIRD!", 90);
    auto* hint = menu::Text(*menu::Ui(*screen, "Hint", {0.5f, 0}, {0, 140}, {700, 60}), "Tap to continue", 40);
    hint->effect = engine::TextEffect::None;
    hint->color = engine::Color(1, 1, 1, 0.7f);
    shop.newSkinHint = hint->GetNode();
    shop.newSkinScreen = screen;
    shop.newSkinSkeleton = bird;
    shop.rays = rays;
    Node* page = menu::Ui(panel, "Transition", {0.5f, 0.5f}, {0, 0}, {10, 10}, false);
    menu::Rig(*page, "pageturn", "shop", 100);
    shop.transition = page;
}
} // namespace

Skins* Skins::Build(Node& panel, Gameplay& gameplay) {
    menu::FullScreen(panel);
    panel.GetComponent<engine::UiRect>()->raycastTarget = true; // the shop covers the level scene
    menu::Image(panel, nullptr, engine::Color::FromBytes(0x7C, 0xC6, 0xE8));
    auto* shop = panel.AddComponent<Skins>();
    shop->gameplay = &gameplay;
    const int32_t count = SkinManager::skinsCount;
    // Rounds up so that an odd last bird gets its own row: 7 birds make (7 + 1) / 2 = 4 rows. The
    // column is then 160 + 230 + 4 * 330 + 40 = 1750 long.
    const int32_t rows = (count + columns - 1) / columns;
    const float height = headerHeight + giftHeight + rowHeight * float(rows) + 40;
    Node* content = TopNode(panel, "SkinHolder", {0, 0}, {750, height});
    shop->skinHolder = content;
    BuildGift(*content, *shop);
    const std::vector<std::string> names = DisplayNames(SkinManager::GetInstance(), size_t(count));
    for (int32_t n = 0; n < count; ++n) BuildCell(*content, *shop, n, names[size_t(n)]);
    shop->contentHeight = height;
    // A starting value, 1750 - 1334 = 416 in the example above. The full length is kept in
    // contentHeight so the limit can be worked out again for another screen height.
    shop->maxScroll = height - 1334;
    BuildHeader(panel, *shop);
    BuildCelebration(panel, *shop);
    shop->click = menu::Sound(panel, "click");
    shop->tear = menu::Sound(panel, "tear");
    shop->magic = menu::Sound(panel, "magic");
    return shop;
}

} // namespace game
