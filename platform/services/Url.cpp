/*
 * Percent-encodes byte by byte: "a b&" becomes "a+b%26", and a literal plus becomes "%2B", so it
 * stays distinct from a space.
 */
#include "platform/services/Url.h"

std::string Url::EscapeQueryValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Without the unsigned cast, bytes above 0x7F could give a negative kHex index.
        auto byte = static_cast<unsigned char>(c);
        bool alnum = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                     (byte >= '0' && byte <= '9');
        if (alnum) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}
