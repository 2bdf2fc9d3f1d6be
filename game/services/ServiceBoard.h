#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace game {

// The achievements or leaderboards list: a card of rows over everything, closed by its button.
class ServiceBoard : public engine::Behaviour<ServiceBoard> {
public:
    struct Row {
        std::string title;
        std::string value;
        float progress = -1; // 0..1 draws a bar; below 0 none
    };
    static constexpr int kMaxRows = 12;

    engine::Ref<engine::TextRenderer> heading;
    engine::Ref<engine::Node> rowsRoot, closeButton;

    void Open(const std::string& title, const std::vector<Row>& rows);
    void Close();
    bool IsOpen() const { return Owner().IsActiveSelf(); }
    void Update() override; // the back key closes it
    const std::vector<Row>& Rows() const { return shown; }

    static ServiceBoard* Build(engine::Node& host);

private:
    std::vector<Row> shown;
};

} // namespace game
