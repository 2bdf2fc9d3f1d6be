#pragma once
#include <string>
#include <vector>

namespace engine::synth {

// What went wrong while reading content; each line names the file, the entry and the field.
struct Problems {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool Ok() const { return errors.empty(); }
};

} // namespace engine::synth
