#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Drawable.h"

namespace engine {

// Text in the world or on a canvas (under a Canvas it lays out in its UiRect).
class TextRenderer : public Behaviour<TextRenderer> {
public:
    std::string text;
    std::string font = "Quicksand-Bold"; // content/fonts/<font>.ttf
    float size = 0.5f;                   // world units, or canvas units on a canvas
    Color color = Color::White();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false; // on a canvas, wraps at its UiRect's width
    TextEffect effect = TextEffect::None;
    Color effectColor = Color::Black();
    DrawSettings draw;
};

// A canvas picture filling its UiRect, optionally partly shown (timers, bars).
class UiImage : public Behaviour<UiImage> {
public:
    std::string atlas;  // empty draws a plain rectangle in `color`
    std::string region;
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool clockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    DrawSettings draw;
};

} // namespace engine
