/*
 * Turns JSON text into an AnimatorController and finds its states and parameters by hash. FromFile
 * passes the text to FromJson, which lets a reader fill the controller in a fixed order:
 * parameters and states come first, because the default state and the transitions are resolved to
 * indices into them. Problems are collected along the way and thrown together as one AssetError,
 * so a caller gets either a complete controller or none. Only after a read without problems does
 * the reader build the per-state transition lists, which rely on every index being valid.
 */
#include "engine/anim/AnimatorController.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Hash.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using ParameterType = AnimatorControllerParameterType;

// Caps quoted JSON at 60 characters so that a large value cannot swamp a message: 61 characters
// become the first 57 plus "...".
std::string Shown(const Json& value) {
    std::string shown = value.dump();
    if (shown.size() > 60) {
        shown = shown.substr(0, 57) + "...";
    }
    return shown;
}

// Strips spaces and tabs only. The result is a view into the argument, so the underlying text must
// outlive it. For " a b " first is 1 and last is 3, which gives the three characters "a b".
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

// These are the same words that ReadParameters accepts under "type", so messages speak the file's
// language. The "?" is reached only by a value outside the enum.
const char* ParameterTypeName(AnimatorControllerParameterType type) noexcept {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Reads a controller and gathers every problem on the way; a part that is wrong is left out so
// that the rest can still be checked without repeating the same problem.
class AnimatorControllerReader {
public:
    // A reader serves one Read: problems_ is not cleared, so a second call would report the first
    // one's problems again.
    explicit AnimatorControllerReader(std::string_view file) : file_(file) {}

    std::shared_ptr<AnimatorController> Read(std::string_view text) {
        const Json root = ParseJsonText(std::string(text), file_);
        auto controller = std::make_shared<AnimatorController>();
        // The readers below fill the controller through this plain pointer, while the local
        // shared_ptr keeps it alive.
        controller_ = controller.get();
        if (!root.is_object()) {
            Problem("/", "expected an object with \"states\", found " + Shown(root));
        } else {
            CheckKeys(root, "", {"defaultState", "parameters", "states", "transitions"});
            // The order matters: conditions look up parameters by name, and the default state and
            // transitions look up states, so both lists must be complete first.
            ReadParameters(root);
            ReadStates(root);
            ReadDefaultState(root);
            ReadTransitions(root);
        }
        // Joins the problems with line breaks, one per line, so that an author can fix them all in
        // one go. The throw also discards the partly filled controller.
        if (!problems_.empty()) {
            std::string message;
            for (const std::string& problem : problems_) {
                if (!message.empty()) {
                    message += '\n';
                }
                message += problem;
            }
            throw AssetError(message);
        }
        // Runs only when nothing was reported, since it uses each transition's `from` as an index
        // without checking it.
        Index();
        return controller;
    }

private:
    // `where` is a slash path into the document, with an empty one shown as "/". For file "a.json"
    // and "/states/0" a message reads: a.json: /states/0: "length" is missing.
    void Problem(const std::string& where, const std::string& what) {
        problems_.push_back(file_ + ": " + (where.empty() ? "/" : where) + ": " + what);
    }

    // Makes a misspelt key an error where it would otherwise be ignored. It does not drop the
    // entry itself, but the reported problem still makes Read throw.
    void CheckKeys(const Json& object, const std::string& where,
                   std::initializer_list<const char*> allowed) {
        for (const auto& [key, value] : object.items()) {
            bool known = false;
            std::string list;
            // The list of allowed names is gathered in the same pass, ready for the message if the
            // key turns out unknown.
            for (const char* name : allowed) {
                known = known || key == name;
                list += list.empty() ? "" : ", ";
                list += name;
            }
            if (!known) {
                Problem(where + "/" + key, "unknown key (expected one of " + list + ")");
            }
        }
    }

    // The array at root[key], or null after reporting what is wrong.
    const Json* Array(const Json& root, const char* key, bool required) {
        const std::string where = std::string("/") + key;
        // contains must come first, because operator[] on a const object has no defined result for
        // a missing key.
        if (!root.contains(key)) {
            // A missing optional array gives null without a problem, so callers simply read
            // nothing.
            if (required) {
                Problem("/", std::string("\"") + key + "\" is missing");
            }
            return nullptr;
        }
        const Json& value = root[key];
        if (!value.is_array()) {
            Problem(where, "expected an array, found " + Shown(value));
            return nullptr;
        }
        return &value;
    }

    // The string at object[key], or empty after reporting what is wrong.
    std::string Name(const Json& object, const std::string& where, const char* key) {
        if (!object.contains(key)) {
            Problem(where, std::string("\"") + key + "\" is missing");
            return {};
        }
        const Json& value = object[key];
        // An empty string in the file is refused as well, which leaves the empty result free to
        // mean "already reported".
        if (!value.is_string() || value.get<std::string>().empty()) {
            Problem(where + "/" + key, "expected a name, found " + Shown(value));
            return {};
        }
        return value.get<std::string>();
    }

    // Run-time lookups go by hash alone and stop at the first match, so a second entry with the
    // same hash could never be reached. `seen` maps each hash to the first name that had it.
    bool CheckHash(std::int32_t hash, const std::string& name, const std::string& where,
                   std::unordered_map<std::int32_t, std::string>& seen) {
        // emplace leaves an existing entry in place, so on a clash it->second is the earlier name.
        // That tells a plain duplicate from two names that share a hash.
        auto [it, added] = seen.emplace(hash, name);
        if (!added) {
            Problem(where, it->second == name
                               ? "'" + name + "' is declared twice"
                               : "'" + name + "' has the same hash as '" + it->second + "'");
        }
        return added;
    }

    void ReadParameters(const Json& root) {
        const Json* list = Array(root, "parameters", false);
        if (!list) {
            return;
        }
        std::unordered_map<std::int32_t, std::string> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = "/parameters/" + std::to_string(i);
            if (!entry.is_object()) {
                Problem(where, "expected a parameter object, found " + Shown(entry));
                // A bad entry is skipped and the loop goes on, so problems in later entries are
                // still found.
                continue;
            }
            CheckKeys(entry, where, {"name", "type", "default"});
            AnimatorControllerParameter parameter;
            parameter.name = Name(entry, where, "name");
            // ok decides whether the parameter is kept. The type is read even after it turns
            // false, so that one entry can report a bad name and a bad type together.
            bool ok = !parameter.name.empty();
            if (ok) {
                parameter.nameHash = Hash::StringToHash(parameter.name);
                ok = CheckHash(parameter.nameHash, parameter.name, where + "/name", seen);
            }
            const std::string typeName = Name(entry, where, "type");
            if (typeName == "float") {
                parameter.type = ParameterType::Float;
            } else if (typeName == "int") {
                parameter.type = ParameterType::Int;
            } else if (typeName == "bool") {
                parameter.type = ParameterType::Bool;
            } else if (typeName == "trigger") {
                parameter.type = ParameterType::Trigger;
            } else {
                // An empty type name has already been reported by Name; a second message would
                // only repeat it.
                if (!typeName.empty()) {
                    Problem(
                        where + "/type",
                        "'" + typeName + "' is not a parameter type (float, int, bool, trigger)");
                }
                ok = false;
            }
            // Checked only when the type is known, because the type decides which JSON values are
            // acceptable.
            if (ok && entry.contains("default")) {
                ok = ReadDefault(entry["default"], where + "/default", parameter);
            }
            if (ok) {
                // The position in parameters_ is the index that conditions store and the animator
                // uses for its values, so file order is kept.
                controller_->parameters_.push_back(std::move(parameter));
            }
        }
    }

    // Stores the value in the field that belongs to parameter.type, which must be set before the
    // call. Returns false after reporting a mismatch.
    bool ReadDefault(const Json& value, const std::string& where,
                     AnimatorControllerParameter& parameter) {
        switch (parameter.type) {
            case ParameterType::Float:
                if (const std::optional<float> number = JsonFinite<float>(value)) {
                    parameter.defaultFloat = *number;
                    return true;
                }
                Problem(where, "expected a number for a float parameter, found " + Shown(value));
                return false;
            case ParameterType::Int:
                // The is_number_integer test also refuses whole numbers written as floats: 3
                // passes, 3.0 does not.
                if (const std::optional<int> number = JsonInteger<int>(value);
                    number && value.is_number_integer()) {
                    parameter.defaultInt = *number;
                    return true;
                }
                Problem(where,
                        "expected a whole number for an int parameter (a 32-bit integer), found " +
                            Shown(value));
                return false;
            // A trigger takes a boolean like a bool, so a default of true makes it start out set.
            case ParameterType::Bool:
            case ParameterType::Trigger:
                if (value.is_boolean()) {
                    parameter.defaultBool = value.get<bool>();
                    return true;
                }
                Problem(where, std::string("expected true or false for a ") +
                                   ParameterTypeName(parameter.type) + " parameter, found " + Shown(value));
                return false;
        }
        return false;
    }

    void ReadStates(const Json& root) {
        const Json* list = Array(root, "states", true);
        if (!list) {
            return;
        }
        // An empty list is reported here because the loop below would pass over it without a word.
        if (list->empty()) {
            Problem("/states", "a controller needs at least one state");
        }
        std::unordered_map<std::int32_t, std::string> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = "/states/" + std::to_string(i);
            if (!entry.is_object()) {
                Problem(where, "expected a state object, found " + Shown(entry));
                continue;
            }
            CheckKeys(entry, where, {"name", "length", "loop"});
            AnimatorControllerState state;
            state.name = Name(entry, where, "name");
            bool ok = !state.name.empty();
            // Reserved because "from": "*" in a transition means any state; a state of that name
            // could not be told apart from it.
            if (ok && state.name == "*") {
                Problem(where + "/name", "'*' stands for any state and cannot name one");
                ok = false;
            }
            if (ok) {
                state.nameHash = Hash::StringToHash(state.name);
                // A state "Idle" also answers to "Base Layer.Idle"; storing both hashes lets
                // FindState compare numbers instead of building strings.
                state.fullPathHash = Hash::StringToHash("Base Layer." + state.name);
                ok = CheckHash(state.nameHash, state.name, where + "/name", seen);
            }
            if (!entry.contains("length")) {
                // Animator::Update divides by the length, so 0 must not get through, and a
                // negative one would run the state backwards.
                Problem(where, "\"length\" is missing");
            } else if (const std::optional<float> length = JsonFinite<float>(entry["length"]);
                       !length || !(*length > 0.0f)) {
                Problem(where + "/length",
                        "expected a length in seconds greater than 0 and finite, found " +
                            Shown(entry["length"]));
            } else {
                state.length = *length;
            }
            if (entry.contains("loop")) {
                if (entry["loop"].is_boolean()) {
                    state.loop = entry["loop"].get<bool>();
                } else {
                    Problem(where + "/loop",
                            "expected true or false, found " + Shown(entry["loop"]));
                }
            }
            // Kept even with a bad length, so that transitions to it are not reported as well.
            if (ok) {
                controller_->states_.push_back(std::move(state));
            }
        }
    }

    // Compares full names, not hashes, and sees only the states kept by ReadStates. Returns -1
    // when there is no match, which callers report in their own words.
    int StateIndex(const std::string& name) const {
        const auto& states = controller_->states_;
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Writes `index` only on a match. The pointer refers into parameters_ and stays valid because
    // that list no longer grows once transitions are read.
    const AnimatorControllerParameter* FindParameter(std::string_view name, int& index) const {
        const auto& parameters = controller_->parameters_;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i].name == name) {
                index = static_cast<int>(i);
                return &parameters[i];
            }
        }
        return nullptr;
    }

    void ReadDefaultState(const Json& root) {
        // The key is optional; without it defaultState_ keeps its initial value.
        if (!root.contains("defaultState")) {
            return;
        }
        const Json& value = root["defaultState"];
        if (!value.is_string()) {
            Problem("/defaultState", "expected a state name, found " + Shown(value));
            return;
        }
        // Matches the short name only, so "Base Layer.Idle" does not find a state called "Idle"
        // here.
        const int index = StateIndex(value.get<std::string>());
        if (index < 0) {
            Problem("/defaultState", "unknown state '" + value.get<std::string>() + "'");
            return;
        }
        controller_->defaultState_ = index;
    }

    void ReadTransitions(const Json& root) {
        const Json* list = Array(root, "transitions", false);
        if (!list) {
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = "/transitions/" + std::to_string(i);
            if (!entry.is_object()) {
                Problem(where, "expected a transition object, found " + Shown(entry));
                continue;
            }
            CheckKeys(entry, where, {"from", "to", "conditions", "exitTime"});
            AnimatorTransition transition;
            bool ok = true;
            // "*" skips the lookup and leaves transition.from at its initial value; any other name
            // must match a state that was kept.
            const std::string from = Name(entry, where, "from");
            if (from.empty()) {
                ok = false;
            } else if (from != "*") {
                transition.from = StateIndex(from);
                if (transition.from < 0) {
                    Problem(where + "/from", "unknown state '" + from + "'");
                    ok = false;
                }
            }
            const std::string to = Name(entry, where, "to");
            if (to.empty()) {
                ok = false;
            } else {
                transition.to = StateIndex(to);
                if (transition.to < 0) {
                    // No state can be called "*", so the lookup fails for it too; the message then
                    // explains the real mistake.
                    Problem(where + "/to",
                            to == "*" ? "a transition goes to one state, not to any state ('*')"
                                      : "unknown state '" + to + "'");
                    ok = false;
                }
            }
            if (entry.contains("exitTime")) {
                const Json& exit = entry["exitTime"];
                // There is no upper limit of 1, since a looping state's time keeps counting: 2.5
                // means two and a half passes.
                if (const std::optional<float> time = JsonFinite<float>(exit); time && *time >= 0.0f) {
                    transition.hasExitTime = true;
                    transition.exitTime = *time;
                } else {
                    Problem(where + "/exitTime",
                            "expected a finite normalised time of 0 or more, found " + Shown(exit));
                    ok = false;
                }
            }
            if (entry.contains("conditions")) {
                const Json& conditions = entry["conditions"];
                if (!conditions.is_array()) {
                    Problem(where + "/conditions",
                            "expected an array of conditions, found " + Shown(conditions));
                    ok = false;
                } else {
                    for (std::size_t k = 0; k < conditions.size(); ++k) {
                        // The call stands on the left of && so that it runs even when ok is
                        // already false. The other way round, the first bad condition would hide
                        // the problems of the later ones.
                        ok =
                            ReadCondition(conditions[k], where + "/conditions/" + std::to_string(k),
                                          transition) &&
                            ok;
                    }
                }
            }
            // Counts conditions as given even when they are wrong, so a malformed one is not
            // reported a second time as missing.
            const bool conditionsGiven = entry.contains("conditions") &&
                                         entry["conditions"].is_array() &&
                                         !entry["conditions"].empty();
            // With neither, nothing would hold the transition back and it would be taken on the
            // first update that reached it. "conditions": [] without an exit time is refused for
            // the same reason.
            if (!conditionsGiven && !entry.contains("exitTime")) {
                Problem(where, "a transition needs a condition or an \"exitTime\"");
                ok = false;
            }
            if (ok) {
                // File order is kept because it decides which of several applicable transitions
                // wins.
                controller_->transitions_.push_back(std::move(transition));
            }
        }
    }

    // Parses one condition and appends it to the transition only if everything checks out. "Speed
    // > 0.1" gives the index of Speed, Greater and 0.1, while "!Grounded" gives the index of
    // Grounded and IfNot.
    bool ReadCondition(const Json& value, const std::string& where,
                       AnimatorTransition& transition) {
        if (!value.is_string()) {
            Problem(where, "expected a condition such as \"Speed > 0.1\", found " + Shown(value));
            return false;
        }
        // body, name and operand are views into this string, so it has to live until the function
        // returns.
        const std::string text = value.get<std::string>();
        std::string_view body = Trim(text);
        AnimatorCondition condition;
        std::string_view name;
        std::string_view operand;
        bool hasOperator = false;
        bool negated = false;
        static constexpr std::pair<std::string_view, AnimatorConditionMode> kOperators[] = {
            {"==", AnimatorConditionMode::Equals},
            {"!=", AnimatorConditionMode::NotEqual},
            {">", AnimatorConditionMode::Greater},
            {"<", AnimatorConditionMode::Less},
        };
        for (const auto& [symbol, mode] : kOperators) {
            // Splits at the first occurrence of the symbol. "Speed >= 1" is split at ">" and
            // leaves "= 1" as the operand, which the number check below refuses.
            const auto at = body.find(symbol);
            if (at != std::string_view::npos) {
                name = Trim(body.substr(0, at));
                operand = Trim(body.substr(at + symbol.size()));
                condition.mode = mode;
                hasOperator = true;
                break;
            }
        }
        if (!hasOperator) {
            // Reached only without a comparison, so "!=" is never mistaken for a leading "!".
            // Trimming again also allows a space after it, as in "! Grounded".
            negated = !body.empty() && body.front() == '!';
            name = Trim(negated ? body.substr(1) : body);
            condition.mode = negated ? AnimatorConditionMode::IfNot : AnimatorConditionMode::If;
        }
        // Catches an empty text, a lone "!" and a missing left side such as "> 1". Blanks inside
        // the name are refused too, so a parameter whose name contains a space cannot be used in a
        // condition.
        if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) {
            Problem(
                where,
                "'" + text + "' is not a condition (write \"Name\", \"!Name\" or \"Name > 0.1\")");
            return false;
        }
        // Fills condition.parameter with the index as a side effect; the returned pointer is
        // needed only for the type.
        const AnimatorControllerParameter* parameter = FindParameter(name, condition.parameter);
        if (!parameter) {
            Problem(where, "unknown parameter '" + std::string(name) + "'");
            return false;
        }
        const std::string quoted =
            "'" + std::string(name) + "' is a " + ParameterTypeName(parameter->type) + " parameter";
        switch (parameter->type) {
            case ParameterType::Trigger:
                // A trigger can only be asked whether it is set, since taking the transition then
                // clears it. This turns down "!Jump" as well as any comparison.
                if (condition.mode != AnimatorConditionMode::If) {
                    Problem(where, quoted + ": write just '" + std::string(name) + "'");
                    return false;
                }
                break;
            case ParameterType::Bool:
                // Without an operator the mode is already If or IfNot, and both suit a bool.
                if (hasOperator) {
                    Problem(where, quoted + ": write '" + std::string(name) + "' or '!" +
                                       std::string(name) + "'");
                    return false;
                }
                break;
            case ParameterType::Float:
            case ParameterType::Int: {
                const bool isFloat = parameter->type == ParameterType::Float;
                // Numbers need an operator, and floats accept only ">" and "<", because a computed
                // float seldom lands exactly on a given value.
                if (!hasOperator ||
                    (isFloat && (condition.mode == AnimatorConditionMode::Equals ||
                                 condition.mode == AnimatorConditionMode::NotEqual))) {
                    Problem(where, quoted + (isFloat ? ": compare it with '>' or '<'"
                                                     : ": compare it with '>', '<', '==' or '!='"));
                    return false;
                }
                const std::string number(operand);
                double threshold = 0.0;
                std::size_t used = 0;
                bool parsed = false;
                try {
                    // stod stops at the first character it cannot use, so `used` is compared with
                    // the whole length: "0.1x" uses 3 of 4 and is refused. An empty operand, as in
                    // "Speed >", makes it throw, which counts as not parsed.
                    threshold = std::stod(number, &used);
                    parsed = used == number.size() && std::isfinite(threshold) &&
                             std::fabs(threshold) <= std::numeric_limits<float>::max();
                } catch (const std::exception&) {
                    parsed = false;
                }
                // For an int parameter 2.5 is refused because its floor is 2, while 2.0 passes.
                // The check is made on the double, before narrowing to float.
                if (!parsed || (!isFloat && threshold != std::floor(threshold))) {
                    Problem(where, "'" + number + "' is not " +
                                       (isFloat ? "a number" : "a whole number") + " to compare '" +
                                       std::string(name) + "' with");
                    return false;
                }
                condition.threshold = static_cast<float>(threshold);
                break;
            }
        }
        // Reached only when no check failed, so a transition never holds a half-read condition.
        transition.conditions.push_back(condition);
        return true;
    }

    // Gives each state the list of transitions to try, in order of priority. With 0: A to B, 1:
    // any to A and 2: A to C, state A gets {1, 0, 2}, while B and C get {1}.
    void Index() {
        AnimatorController& c = *controller_;
        c.transitionsFrom_.assign(c.states_.size(), {});
        // Any-state transitions go into every list first, so they are tried before a state's own
        // whatever their place in the file.
        for (auto& list : c.transitionsFrom_) {
            for (std::size_t i = 0; i < c.transitions_.size(); ++i) {
                if (c.transitions_[i].from == AnimatorTransition::kAnyState) {
                    list.push_back(static_cast<int>(i));
                }
            }
        }
        // A second pass in file order appends each remaining transition to the list of the state
        // it leaves.
        for (std::size_t i = 0; i < c.transitions_.size(); ++i) {
            const int from = c.transitions_[i].from;
            if (from != AnimatorTransition::kAnyState) {
                c.transitionsFrom_[static_cast<std::size_t>(from)].push_back(static_cast<int>(i));
            }
        }
    }

    std::string file_;
    std::vector<std::string> problems_;
    // Does not own the controller; it is set by Read and must not be used before that.
    AnimatorController* controller_ = nullptr;
};

// Throws AssetError if the content has problems. The file name serves both as the prefix of those
// messages and as the controller's name, which the animator's warnings show.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view json,
                                                                 std::string_view fileName) {
    auto controller = AnimatorControllerReader(fileName).Read(json);
    controller->SetName(std::string(fileName));
    return controller;
}

// The path is passed on as the file name, so problems and warnings point to it.
std::shared_ptr<AnimatorController> AnimatorController::FromFile(const std::string& path) {
    return FromJson(ReadContentFile(path, path), path);
}

// Accepts either hash of a state and returns the first match in file order, or -1. The scan is
// linear and runs on each Play, not on each update.
int AnimatorController::FindState(std::int32_t hash) const noexcept {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].nameHash == hash || states_[i].fullPathHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns the position in Parameters(), which the animator also uses for its own values, or -1.
// Parameters have a single hash and no full path form.
int AnimatorController::FindParameter(std::int32_t hash) const noexcept {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
