#include "engine/assets/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"

namespace engine {

nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // Turn the byte offset into a line and column people can find.
        const std::size_t offset = std::min(error.byte > 0 ? error.byte - 1 : 0, text.size());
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
        std::string what = error.what();
        const std::size_t colon = what.find("syntax error");
        if (colon != std::string::npos) {
            what = what.substr(colon);
        }
        throw AssetError(displayName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw AssetError(displayName + ": cannot open the file (" + path.string() + ")");
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return ParseJsonText(buffer.str(), displayName);
}

}  // namespace engine
