#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads and parses a JSON file; throws AssetError naming the file (and the line and column of a
// syntax error).
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& displayName);
nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName);

}  // namespace engine
