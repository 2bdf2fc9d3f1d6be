/*
 * Keeps the program-wide fetcher as a plain pointer, without owning it.
 */
#include "engine/net/TextFetcher.h"

namespace engine {

namespace {
TextFetcher* installed = nullptr;
}

TextFetcher* Fetcher() { return installed; }
void InstallFetcher(TextFetcher* fetcher) { installed = fetcher; }

} // namespace engine
