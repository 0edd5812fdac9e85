/*
 * Reads JSON text into a document, or into one error message that gives name, line and column.
 * Load reads the file whole and passes it to Parse, which checks the nesting depth before the
 * library parser runs and keeps the first error it reports. JsonNode then walks the finished
 * document, carrying the file name and the path to its value, so a wrong type or a missing member
 * is reported with its place. Nodes point into the document and must not outlive it.
 */
#include "platform/core/JsonFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

using Json = nlohmann::json;

// Data files are shallow; a deeper document is damage, and refusing it keeps every walker
// over the tree (whose pointers grow with depth) cheap.
constexpr int kMaxDepth = 256;

// Longest parser message kept; the parser quotes the token it read, which can be huge.
constexpr size_t kMaxMessageBytes = 160;

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is ill-formed.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Leads 0xC0 and 0xC1 are left out because they could only encode ASCII in two bytes; bare
    // continuation bytes and leads above 0xF4 end in the final branch too.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A smaller second byte would spell a character below U+0800, which fits in two bytes;
        // such overlong forms are ill-formed.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same rule for four bytes, where characters start at U+10000.
        if (lead == 0xF0) low = 0x90;
        // Anything higher would pass U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before the reads below could run
    // past it.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// Keeps messages printable and valid UTF-8 whatever bytes the input held.
std::string Printable(std::string_view text) {
    std::string out;
    // The limit is tested between whole sequences, so a character is never split; the text may
    // pass the limit by a few bytes.
    for (size_t i = 0; i < text.size() && out.size() < kMaxMessageBytes;) {
        const size_t length = Utf8SequenceLength(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        // Ill-formed bytes, control characters and DEL are written as hex, one byte at a time: a
        // newline becomes the four characters \x0A.
        if (length == 0 || (length == 1 && (byte < 0x20 || byte == 0x7F))) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    if (out.size() >= kMaxMessageBytes) out += "...";
    return out;
}

// Cuts only when the text starts with the prefix and the end mark follows it; otherwise the text
// stays as it was.
void StripThrough(std::string& text, std::string_view prefix, std::string_view until) {
    if (text.rfind(prefix, 0) != 0) return;
    const size_t end = text.find(until, prefix.size());
    if (end != std::string::npos) text.erase(0, end + until.size());
}

// "[json.exception.parse_error.101] parse error at line 1, column 8: syntax error while
// parsing object key - unexpected '}'; expected string literal" -> "unexpected '}';
// expected string literal". The position is recomputed by us, from the byte offset.
std::string ParserReason(std::string text) {
    StripThrough(text, "[json.exception.", "] ");
    StripThrough(text, "parse error", ": ");
    StripThrough(text, "syntax error while parsing ", " - ");
    return Printable(text);
}

// Builds the document through the library's own builder but keeps the first error with its
// position instead of throwing.
class RecordingBuilder {
public:
    // False turns off the library builder's own throwing on parse errors, which are recorded in
    // parse_error below.
    explicit RecordingBuilder(Json& result) : builder(result, false) {}

    bool null() { return builder.null(); }
    bool boolean(bool value) { return builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return builder.number_float(value, text);
    }
    bool string(Json::string_t& value) { return builder.string(value); }
    bool binary(Json::binary_t& value) { return builder.binary(value); }
    bool start_object(std::size_t size) { return builder.start_object(size); }
    bool key(Json::string_t& value) { return builder.key(value); }
    bool end_object() { return builder.end_object(); }
    bool start_array(std::size_t size) { return builder.start_array(size); }
    bool end_array() { return builder.end_array(); }
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const Json::exception& error) {
        if (!failed) {
            failed = true;
            errorPosition = position;
            reason = ParserReason(error.what());
        }
        // False tells the parser to stop.
        return false;
    }

    bool failed = false;
    size_t errorPosition = 0;  // characters read when the error was found (1-based)
    std::string reason;

private:
    // This class comes from the library's internal detail namespace, so a library upgrade may
    // change it.
    nlohmann::detail::json_sax_dom_parser<Json> builder;
};

// The parser notices a bad sequence only at the byte after its lead byte; point at the lead.
size_t FirstIllFormedByte(std::string_view text, size_t limit) {
    // Steps over whole characters up to the limit. For a quote, "a", 0xE2 and "(", the parser
    // complains at offset 3, but the broken sequence starts at offset 2, which is returned. With
    // nothing ill-formed before the limit, the limit itself comes back.
    for (size_t i = 0; i < limit && i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return i;
        i += length;
    }
    return limit;
}

// Offset of the first bracket that opens level kMaxDepth + 1, or npos.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string and
                // brackets after it are still not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// These four are the only whitespace characters JSON allows.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string Located(std::string_view name, std::string_view text, size_t offset,
                    std::string_view reason) {
    const auto [line, column] = JsonFile::LineColumn(text, offset);
    return std::string(name) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
           std::string(reason);
}

// Escapes a key for a JSON Pointer, where "/" separates the parts: "a/b~c" becomes "a~1b~0c". A
// single pass keeps the "~" it writes from being escaped again.
std::string EscapePointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

const char* TypeWord(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unsupported value";
    }
}

}  // namespace

// Only the address of the value is kept, while the file name is shared among a node and its
// children.
JsonNode::JsonNode(const nlohmann::json& value, std::shared_ptr<const std::string> file,
                   std::string pointer)
    : value(&value), file(std::move(file)), pointer(std::move(pointer)) {}

// Gives, for example, "a.json: /units/0: expected a string, found null". The root has an empty
// pointer, and that part is then left out.
std::string JsonNode::Describe(std::string_view problem) const {
    std::string out = *file + ": ";
    if (!pointer.empty()) out += Printable(pointer) + ": ";
    out += problem;
    return out;
}

// The suffix must already be escaped; array indexes are plain digits and need no escaping.
JsonNode JsonNode::Child(std::string pointerSuffix, const nlohmann::json& child) const {
    return JsonNode(child, file, pointer + "/" + std::move(pointerSuffix));
}

// A value that is not an object gives false here, where Member reports an error.
bool JsonNode::Has(std::string_view key) const {
    return value->is_object() && value->contains(key);
}

JsonExpected<JsonNode> JsonNode::Member(std::string_view key) const {
    if (!value->is_object())
        return JsonExpected<JsonNode>::Failure(
            Describe(std::string("expected an object, found ") + TypeWord(*value)));
    const auto found = value->find(key);
    if (found == value->end())
        return JsonExpected<JsonNode>::Failure(
            Describe("missing member \"" + Printable(key) + "\""));
    return Child(EscapePointerToken(key), *found);
}

// An empty array gives an empty vector, not a failure.
JsonExpected<std::vector<JsonNode>> JsonNode::Elements() const {
    using Result = JsonExpected<std::vector<JsonNode>>;
    if (!value->is_array())
        return Result::Failure(
            Describe(std::string("expected an array, found ") + TypeWord(*value)));
    std::vector<JsonNode> elements;
    elements.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i)
        elements.push_back(Child(std::to_string(i), (*value)[i]));
    return elements;
}

JsonExpected<std::vector<std::pair<std::string, JsonNode>>> JsonNode::Members() const {
    using Result = JsonExpected<std::vector<std::pair<std::string, JsonNode>>>;
    if (!value->is_object())
        return Result::Failure(
            Describe(std::string("expected an object, found ") + TypeWord(*value)));
    std::vector<std::pair<std::string, JsonNode>> members;
    members.reserve(value->size());
    // The pair holds the key as written in the data; only the pointer gets the escaped form.
    // Members come sorted by key, not in file order, because the library's default object is a
    // sorted map.
    for (const auto& [key, member] : value->items())
        members.emplace_back(key, Child(EscapePointerToken(key), member));
    return members;
}

JsonExpected<std::string> JsonNode::String() const {
    if (!value->is_string())
        return JsonExpected<std::string>::Failure(
            Describe(std::string("expected a string, found ") + TypeWord(*value)));
    return value->get_ref<const std::string&>();
}

JsonExpected<bool> JsonNode::Bool() const {
    if (!value->is_boolean())
        return JsonExpected<bool>::Failure(
            Describe(std::string("expected a boolean, found ") + TypeWord(*value)));
    return value->get<bool>();
}

// Integers are accepted too; those beyond 2^53 may be rounded.
JsonExpected<double> JsonNode::Number() const {
    if (!value->is_number())
        return JsonExpected<double>::Failure(
            Describe(std::string("expected a number, found ") + TypeWord(*value)));
    return value->get<double>();
}

JsonExpected<int> JsonNode::Int() const {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Tested first because the library stores non-negative integers as unsigned and also answers
    // yes to is_number_integer for them. With a 32-bit int, 3000000000 lands here, exceeds
    // 2147483647 and falls through to the range error. A number written as 1.0 is a float and is
    // refused as not an integer.
    if (value->is_number_unsigned()) {
        const auto n = value->get<Json::number_unsigned_t>();
        if (n <= static_cast<Json::number_unsigned_t>(kMax)) return static_cast<int>(n);
    } else if (value->is_number_integer()) {
        const auto n = value->get<Json::number_integer_t>();
        if (n >= kMin && n <= kMax) return static_cast<int>(n);
    } else {
        return JsonExpected<int>::Failure(
            Describe(std::string("expected an integer, found ") + TypeWord(*value)));
    }
    return JsonExpected<int>::Failure(Describe("integer out of range"));
}

// A missing member is reported at the parent's path, a wrong type at the member's own, because
// read works on the child node.
template <class T, class Read>
static JsonExpected<T> ReadMember(const JsonNode& node, std::string_view key, Read read) {
    JsonExpected<JsonNode> member = node.Member(key);
    if (!member) return JsonExpected<T>::Failure(member.Error());
    return read(*member);
}

JsonExpected<std::string> JsonNode::StringAt(std::string_view key) const {
    return ReadMember<std::string>(*this, key, [](const JsonNode& n) { return n.String(); });
}

JsonExpected<bool> JsonNode::BoolAt(std::string_view key) const {
    return ReadMember<bool>(*this, key, [](const JsonNode& n) { return n.Bool(); });
}

JsonExpected<double> JsonNode::NumberAt(std::string_view key) const {
    return ReadMember<double>(*this, key, [](const JsonNode& n) { return n.Number(); });
}

JsonExpected<int> JsonNode::IntAt(std::string_view key) const {
    return ReadMember<int>(*this, key, [](const JsonNode& n) { return n.Int(); });
}

JsonResult::JsonResult(nlohmann::json document, std::string error, std::string name)
    : document(std::move(document)),
      error(std::move(error)),
      name(std::make_shared<const std::string>(std::move(name))) {}

JsonResult JsonResult::Success(nlohmann::json document, std::string name) {
    return JsonResult(std::move(document), {}, std::move(name));
}

JsonResult JsonResult::Failure(std::string message, std::string name) {
    // Keeps a failure from ever carrying an empty message.
    if (message.empty()) message = name + ": unknown error";
    return JsonResult(nullptr, std::move(message), std::move(name));
}

std::pair<size_t, size_t> JsonFile::LineColumn(std::string_view text, size_t offset) {
    // An offset past the end is treated as the end, so the position just after the last character
    // can be reported.
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;  // continuation bytes belong to the character before them
        }
    }
    return {line, column};
}

JsonResult JsonFile::Parse(std::string_view text, std::string_view nameForMessages) {
    std::string name(nameForMessages);
    if (IsBlank(text))
        return JsonResult::Failure(Located(name, text, text.size(), "empty file, expected a value"),
                                   name);
    try {
        // Only the part before an over-deep bracket is parsed, so an earlier error still wins.
        const size_t tooDeep = TooDeepAt(text);
        // When nothing is too deep, the offset is npos and the whole text is kept.
        const std::string_view parsedText = text.substr(0, tooDeep);
        Json document;
        RecordingBuilder builder(document);
        const bool parsed = Json::sax_parse(parsedText, &builder);
        if (parsed && !builder.failed) return JsonResult::Success(std::move(document), name);
        // The parser counts the offending character as read.
        size_t offset = builder.errorPosition > 0 ? builder.errorPosition - 1 : 0;
        // The cut text ends inside open brackets, so without an earlier mistake the parser fails
        // at the cut. With 300 opening brackets, 256 are parsed, the error falls at offset 256 and
        // the depth message names column 257. A smaller offset means a real syntax error came
        // first.
        if (tooDeep != std::string_view::npos && offset >= tooDeep)
            return JsonResult::Failure(
                Located(name, text, tooDeep,
                        "nested deeper than " + std::to_string(kMaxDepth) + " levels"),
                name);
        if (builder.reason.find("UTF-8") != std::string::npos)
            offset = FirstIllFormedByte(text, offset);
        return JsonResult::Failure(Located(name, text, offset, builder.reason), name);
    } catch (const std::exception& error) {
        // Only resource exhaustion gets here; the builder reports every syntax error.
        return JsonResult::Failure(name + ": " + Printable(error.what()), name);
    }
}

JsonResult JsonFile::Load(const std::filesystem::path& path) {
    const std::string name = path.string();
    // Binary mode avoids newline translation, so offsets in messages match the bytes on disk.
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return JsonResult::Failure(name + ": cannot open: " + std::strerror(errno), name);
    std::string text;
    try {
        char buffer[1 << 16];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
    } catch (const std::exception& error) {
        // Appending may run out of memory; the file is closed here because nothing else would
        // close it on this path.
        std::fclose(file);
        return JsonResult::Failure(name + ": cannot read: " + error.what(), name);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
    const int readErrno = errno;
    std::fclose(file);
    if (failed)
        return JsonResult::Failure(name + ": cannot read: " + std::strerror(readErrno), name);
    return Parse(text, name);
}
