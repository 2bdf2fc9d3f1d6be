#pragma once
#include <string>
#include <vector>

namespace engine {

// EGL unloads the GL driver with the last context; what the driver cached then looks leaked to leak
// checkers, whose roots were in the unmapped library. Pinning the libraries that context creation
// loaded keeps them mapped until exit, which costs nothing in a game that draws until it quits.
std::vector<std::string> LoadedLibraries();
void PinLibrariesLoadedSince(const std::vector<std::string>& before);

} // namespace engine
