/*
 * Plays a curve of timed points as one value per sample. Next repeats a cheap add or multiply and
 * calls Enter when a segment's samples run out. The curve is kept by pointer, so it must outlive
 * the cursor, and it needs at least one point.
 */
#include "engine/audio/synth/CurveCursor.h"

#include <cmath>
#include <limits>

namespace engine::synth {

CurveCursor::CurveCursor(const Curve& curve, int sampleRate, float scale)
    : curve(&curve), sampleRate(sampleRate), scale(scale) {
    value = static_cast<double>(curve.points.front().second) * scale;
    remaining = SampleAt(curve.points.front().first);
}

int64_t CurveCursor::SampleAt(float seconds) const {
    return std::llround(static_cast<double>(seconds) * sampleRate);
}

// Arrives at point `next` and sets up the move towards the one after it.
void CurveCursor::Enter() {
    const auto& points = curve->points;
    value = static_cast<double>(points[next].second) * scale;
    step = 0.0;
    multiply = false;
    if (next + 1 >= points.size()) {
        remaining = std::numeric_limits<int64_t>::max();
        return;
    }
    const int64_t count = SampleAt(points[next + 1].first) - SampleAt(points[next].first);
    const double target = static_cast<double>(points[next + 1].second) * scale;
    ++next;
    // Points that round to the same sample give a count of 0, so Next enters the following point
    // at once and the value jumps.
    remaining = count;
    if (count <= 0 || curve->glide == Glide::Step) return;
    if (curve->glide == Glide::Smooth && value > 0.0 && target > 0.0) {
        multiply = true;
        // Equal ratios per sample: 200 to 800 over 2 samples gives a step of 2, hence 200, 400,
        // 800.
        step = std::pow(target / value, 1.0 / static_cast<double>(count));
    } else {
        step = (target - value) / static_cast<double>(count);
    }
}

} // namespace engine::synth
