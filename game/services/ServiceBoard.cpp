/*
 * Shows a titled list of rows on a card, rebuilding the rows at each opening. Build creates the
 * hidden card once and stores references to its heading and row area. Open fills these and only
 * then activates the board, while the close button and the Escape key both end in Close, which
 * deactivates it without discarding the rows.
 */
#include "game/services/ServiceBoard.h"

#include "engine/core/Input.h"
#include "game/screens/BackKey.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/screens/MenuKit.h"

namespace game {
namespace {
using engine::Node;
// Above the photo panel's 900 and below the share notice's 960.
constexpr int kBoardOrder = 950;
constexpr float kRowHeight = 66;

// Splits 0xRRGGBB into bytes: 0x7BCB3A gives 0x7B, 0xCB and 0x3A, the casts dropping the higher
// bits.
engine::Color Hex(uint32_t rgb) { return engine::Color::FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)); }

engine::TextRenderer* Dark(Node& node, const std::string& text, float size, engine::HAlign align) {
    engine::TextRenderer* label = menu::Text(node, text, size);
    label->effect = engine::TextEffect::None;
    label->color = Hex(0x3A2E42);
    label->hAlign = align;
    return label;
}
} // namespace

void ServiceBoard::Open(const std::string& title, const std::vector<Row>& rows) {
    shown = rows;
    // Rows past kMaxRows are dropped here, so Rows() returns what is laid out, not the full list
    // passed in.
    if (shown.size() > size_t(kMaxRows)) shown.resize(kMaxRows);
    if (heading) heading->text = title;
    Node* root = rowsRoot.Get();
    if (root == nullptr) return;
    engine::World& world = engine::World::Current();
    for (const auto& child : root->GetChildren()) world.Destroy(child.get());
    for (size_t i = 0; i < shown.size(); ++i) {
        const Row& row = shown[i];
        // Row centres lie half a row below each row's top: -33, -99, -165 and so on. The strip is
        // 58 tall, which leaves a gap of 8 between rows.
        Node* line = menu::Ui(*root, "Row", {0.5f, 1}, {0, -kRowHeight * (float(i) + 0.5f)}, {580, kRowHeight - 8});
        menu::Image(*line, nullptr, engine::Color(1, 1, 1, i % 2 == 0 ? 0.6f : 0.35f));
        // A row with a bar has its title raised by 8 to make room for the bar beneath; without one
        // the title is centred.
        Dark(*menu::Ui(*line, "Title", {0, 0.5f}, {205, row.progress >= 0 ? 8.0f : 0.0f}, {390, 36}), row.title, 27,
             engine::HAlign::Left);
        Dark(*menu::Ui(*line, "Value", {1, 0.5f}, {-75, 0}, {130, 40}), row.value, 30, engine::HAlign::Right);
        if (row.progress < 0) continue;
        Node* bar = menu::Ui(*line, "Bar", {0, 0.5f}, {205, -17}, {390, 10});
        menu::Image(*bar, nullptr, Hex(0xD5DAE2));
        Node* fill = menu::FullScreen(*world.CreateNode("Fill", bar));
        // The bar fills from the same 0 to 1 value and turns from amber to green only when it
        // reaches 1, so 0.99 is still amber.
        menu::Image(*fill, nullptr, row.progress >= 1 ? Hex(0x7BCB3A) : Hex(0xFFC52E))->fillAmount = row.progress;
    }
    Owner().SetActive(true);
}

void ServiceBoard::Close() { Owner().SetActive(false); }

void ServiceBoard::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    BackKeyTaken();
    Close();
}

ServiceBoard* ServiceBoard::Build(Node& host) {
    engine::World& world = engine::World::Current();
    Node* root = world.CreateNode("ServiceBoard", &host);
    root->SetActive(false); // hidden until asked for
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = kBoardOrder;
    auto* board = root->AddComponent<ServiceBoard>();
    Node* screen = menu::FullScreen(*world.CreateNode("Screen", root));
    menu::Cover(*screen, 0.6f);
    // Taller than the card's own shape: eleven rows fit under its header.
    Node* card = menu::Ui(*screen, "Card", {0.5f, 0.5f}, {0, 0}, {660, 1080});
    menu::Image(*card, "panels/card")->preserveAspect = false;
    board->heading = menu::Text(*menu::Ui(*card, "Heading", {0.5f, 1}, {0, -125}, {560, 80}), "", 56);
    // The area is 740 tall and placed by its centre, so subtracting half of that, 370, puts its
    // top 285 below the card's top.
    board->rowsRoot = menu::Ui(*card, "Rows", {0.5f, 1}, {0, -285 - 370}, {600, 740});
    Node* close = menu::Ui(*card, "Close", {1, 1}, {-30, -30}, {90, 90});
    menu::Image(*close, "buttons/close");
    // The handler holds a Ref and looks the board up at each press, so a press does nothing once
    // the board is gone.
    const engine::Ref<ServiceBoard> self(board);
    menu::Press(*close, [self] {
        if (ServiceBoard* b = self.Get()) b->Close();
    });
    board->closeButton = close;
    return board;
}

} // namespace game
