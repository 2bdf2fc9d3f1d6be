#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/UiRect.h"

namespace game {

// Our consent dialog: one section with a toggle, a privacy-policy link, a save button and a
// close button. Saving answers with the toggle; closing leaves the section unanswered.
class ConsentDialog : public engine::Behaviour<ConsentDialog> {
public:
    enum class Outcome { Open, Saved, Closed };

    std::string sectionId;
    bool toggleOn = true;
    engine::Ref<engine::Node> toggle, saveButton, closeButton, privacyLink;
    engine::Ref<engine::UiImage> toggleBack;
    engine::Ref<engine::TextRenderer> toggleLabel;

    void Open();
    void Toggle();
    void Save();
    void Close();
    bool IsOpen() const { return outcome == Outcome::Open && Owner().IsActiveSelf(); }
    Outcome GetOutcome() const { return outcome; }

    // A hidden dialog on a canvas of its own, over everything, under `host`.
    static ConsentDialog* Build(engine::Node& host, const std::string& sectionId, const std::string& title,
                                const std::string& text);

private:
    void ShowToggle();
    Outcome outcome = Outcome::Closed;
};

} // namespace game
