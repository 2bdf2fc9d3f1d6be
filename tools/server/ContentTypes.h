#pragma once
#include <string_view>

namespace tools::server {

// Media type sent for a file, chosen by its extension (case-insensitive).
// Unknown extensions get application/octet-stream so browsers never sniff.
std::string_view ContentTypeFor(std::string_view fileName);

// Cache-Control for a file. The page, the service worker and the manifest must
// be revalidated or an update of the game never reaches players.
std::string_view CacheControlFor(std::string_view fileName);

} // namespace tools::server
