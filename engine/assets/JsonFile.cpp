/*
 * Turns a content file into a JSON document, or into an AssetError that starts with the display
 * name. ReadJsonFile loads the whole file as a string and hands it to ParseJsonText, which first
 * scans for nesting that is too deep and then runs the library's event parser. DocumentBuilder
 * passes the events on to the library's own tree builder and keeps the position and message of a
 * failure, from which the error's line, column and text are made.
 */
#include "engine/assets/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "engine/assets/AssetError.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// "name:line:column" of a byte offset into text.
std::string Place(const std::string& text, std::size_t offset, const std::string& displayName) {
    offset = std::min(offset, text.size());
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return displayName + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Refuses nesting past kMaxJsonDepth before the parser builds it. Brackets inside strings do not
// count; a text that is not JSON is left to the parser to report.
void CheckNesting(const std::string& text, const std::string& displayName) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Level 256 passes; the bracket that opens level 257 throws, and the message gives its
            // place.
            if (++depth > kMaxJsonDepth) {
                throw AssetError(Place(text, i, displayName) +
                                 ": arrays and objects nest deeper than " +
                                 std::to_string(kMaxJsonDepth) + " levels");
            }
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the count below zero. The parser stops at the first
            // of them, so the low count lets no deeper nesting be built.
            --depth;
        }
    }
}

// Builds the document like the library's own parser, but keeps where and why parsing stopped,
// for every kind of failure (a syntax error, a number too large for a double, ...).
class DocumentBuilder {
public:
    // The tree builder writes straight into result, which must outlive this object.
    explicit DocumentBuilder(Json& result) : dom_(result, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t size) { return dom_.start_object(size); }
    bool key(Json::string_t& value) { return dom_.key(value); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t size) { return dom_.start_array(size); }
    bool end_array() { return dom_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& error) {
        // Returning false makes sax_parse return false. The message is copied because the
        // exception is only lent for the call.
        position_ = position;
        // The library reports a syntax error as parse_error but a number too large for a double as
        // out_of_range, so the exception's type tells them apart.
        numberOverflow_ = std::is_same_v<Exception, nlohmann::json::out_of_range>;
        problem_ = error.what();
        return false;
    }

    // The offending byte: the last one read, or the start of a number too large for a double.
    std::size_t Offset(const std::string& text) const {
        // The position counts the bytes read, so the last one is at position - 1. For "[1e999]"
        // parsing stops at position 6, which gives offset 5, the last 9; the loop then walks back
        // to offset 1, where the number starts.
        std::size_t offset = std::min(position_, text.size());
        offset = offset > 0 ? offset - 1 : 0;
        if (numberOverflow_) {
            while (offset > 0 && std::string_view("0123456789+-.eE").find(text[offset - 1]) !=
                                     std::string_view::npos) {
                --offset;
            }
        }
        return offset;
    }

    // The library's message without its "[json.exception...] parse error at line 1, column 2: ".
    std::string Problem() const {
        std::string what = problem_;
        if (const std::size_t bracket = what.find("] ");
            what.starts_with("[") && bracket != std::string::npos) {
            what.erase(0, bracket + 2);
        }
        // The library's own line and column are dropped because Place supplies them. An
        // out_of_range message has no such prefix and loses only its bracketed id.
        if (what.starts_with("parse error")) {
            if (const std::size_t colon = what.find(": "); colon != std::string::npos) {
                what.erase(0, colon + 2);
            }
        }
        return what;
    }

private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::size_t position_ = 0;
    bool numberOverflow_ = false;
    std::string problem_;
};

}  // namespace

Json ParseJsonText(const std::string& text, const std::string& displayName) {
    CheckNesting(text, displayName);
    Json result;
    DocumentBuilder builder(result);
    // Parsing is strict by default: empty text fails, and so does anything but white space after
    // the first value.
    if (!Json::sax_parse(text, &builder)) {
        throw AssetError(Place(text, builder.Offset(text), displayName) + ": " + builder.Problem());
    }
    return result;
}

std::string ReadContentFile(const std::filesystem::path& path, const std::string& displayName) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        throw AssetError(displayName + ": there is no such file");
    }
    if (status.type() == std::filesystem::file_type::directory) {
        throw AssetError(displayName + ": is a directory, not a file");
    }
    // When status itself failed, its type says nothing about the file, so the attempt to open it
    // decides.
    if (!error && status.type() != std::filesystem::file_type::regular) {
        throw AssetError(displayName + ": is not a regular file");
    }
    // Binary mode keeps the bytes as stored, which ReadContentBytes relies on.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw AssetError(displayName + ": cannot open the file");
    }
    std::ostringstream buffer;
    // For an empty file this sets the fail bit of buffer, not of in, so the result is an empty
    // string and not an error.
    buffer << in.rdbuf();
    if (in.bad()) {
        throw AssetError(displayName + ": cannot read the file");
    }
    return std::move(buffer).str();
}

std::vector<std::uint8_t> ReadContentBytes(const std::filesystem::path& path,
                                           const std::string& displayName) {
    const std::string text = ReadContentFile(path, displayName);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

Json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName) {
    return ParseJsonText(ReadContentFile(path, displayName), displayName);
}

}  // namespace engine
