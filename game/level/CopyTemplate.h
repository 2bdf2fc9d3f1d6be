#pragma once
#include <string>

#include "engine/core/Node.h"

namespace game {

// A copy of the named template under `parent`; none, with the log line, when there is no such
// template.
engine::Node* CopyTemplate(const std::string& name, engine::Node* parent);

} // namespace game
