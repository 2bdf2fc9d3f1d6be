#pragma once
#include "engine/render/Image.h"

#include <string>

namespace engine::test {

// A small atlas painted in code: seeds/good, seeds/bad, fruit/slice, ui/timer, fx/spark, shapes/star.
Image PaintTestAtlas();
// Writes test.png and test.json (the cooker's index format) into `folder`; returns the index path.
std::string WriteTestAtlas(const std::string& folder);

} // namespace engine::test
