#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard base64 with padding (RFC 4648), for binary data kept where only text fits
// (the browser's localStorage).
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // nullopt on anything Encode would not have written (bad letters, bad length or padding).
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine
