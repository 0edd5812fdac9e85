#pragma once
// JsonFile: the one loader every data file goes through. Parsing never throws; a failure
// carries a message that names the file and the spot ("data/input.json:12:5: expected ','
// or '}'"), or for a missing file the path and the system's reason.
//
// After parsing, a loader walks the document with JsonNode, whose typed accessors return a
// JsonExpected<T>: the value, or a message with the JSON pointer of the offending value
// ("data/localization.json: /languages/3/name: expected a string").
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A value, or the message saying why there is none.
template <class T>
class JsonExpected {
public:
    JsonExpected(T value) : value(std::move(value)) {}
    static JsonExpected Failure(std::string message) { return JsonExpected(std::move(message), 0); }

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Only valid when Ok().
    const T& operator*() const& { return *value; }
    T&& operator*() && { return std::move(*value); }
    const T* operator->() const { return &*value; }
    // Empty when Ok().
    const std::string& Error() const { return message; }
    T ValueOr(T fallback) const { return value ? *value : std::move(fallback); }

private:
    JsonExpected(std::string error, int) : message(std::move(error)) {}
    std::optional<T> value;
    std::string message;
};

// A value inside a parsed document, with its JSON pointer and the file's name for messages.
// It refers into the document, so it must not outlive the JsonResult it came from.
class JsonNode {
public:
    JsonNode(const nlohmann::json& value, std::shared_ptr<const std::string> file,
             std::string pointer = {});

    const nlohmann::json& Json() const { return *value; }
    // "" for the document root, else "/languages/3/name" (keys escaped as in RFC 6901).
    const std::string& Pointer() const { return pointer; }
    const std::string& FileName() const { return *file; }
    // "file: /pointer: problem" (the pointer is left out at the root).
    std::string Describe(std::string_view problem) const;

    bool IsObject() const { return value->is_object(); }
    bool Has(std::string_view key) const;
    // A member of this object; an error when this is no object or has no such member.
    JsonExpected<JsonNode> Member(std::string_view key) const;
    // The elements of this array, in order.
    JsonExpected<std::vector<JsonNode>> Elements() const;
    // The members of this object, in key order.
    JsonExpected<std::vector<std::pair<std::string, JsonNode>>> Members() const;

    JsonExpected<std::string> String() const;
    JsonExpected<bool> Bool() const;
    JsonExpected<double> Number() const;
    // An integral number that fits an int.
    JsonExpected<int> Int() const;

    // Member(key) then the typed read, in one step.
    JsonExpected<std::string> StringAt(std::string_view key) const;
    JsonExpected<bool> BoolAt(std::string_view key) const;
    JsonExpected<double> NumberAt(std::string_view key) const;
    JsonExpected<int> IntAt(std::string_view key) const;

private:
    JsonNode Child(std::string pointerSuffix, const nlohmann::json& child) const;

    const nlohmann::json* value;
    std::shared_ptr<const std::string> file;
    std::string pointer;
};

// The outcome of loading or parsing one document.
class JsonResult {
public:
    static JsonResult Success(nlohmann::json document, std::string name);
    static JsonResult Failure(std::string message, std::string name);

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
    // The full message ("name:line:col: what"); empty when Ok().
    const std::string& Error() const { return error; }
    const std::string& Name() const { return *name; }
    // Null when the parse failed.
    const nlohmann::json& Document() const { return document; }
    JsonNode Root() const { return JsonNode(document, name); }

private:
    JsonResult(nlohmann::json document, std::string error, std::string name);
    nlohmann::json document;
    std::string error;
    std::shared_ptr<const std::string> name;
};

class JsonFile {
public:
    // Reads and parses a file; messages name it by the path as given.
    static JsonResult Load(const std::filesystem::path& path);
    // Parses text; messages name it `nameForMessages`.
    static JsonResult Parse(std::string_view text, std::string_view nameForMessages);
    // 1-based line and column (in characters) of a byte offset into text.
    static std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset);
};
