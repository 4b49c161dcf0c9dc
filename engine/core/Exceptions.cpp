/*
 * Builds the index error out of line; a count of 5 gives a message ending "is outside 0..4".
 */
#include "engine/core/Exceptions.h"

namespace engine {

void detail::ThrowIndexOutOfRange(const char* what, int index, int count) {
    throw ArgumentOutOfRangeException("index", std::string(what) + ": index " + std::to_string(index) +
                                                   " is outside 0.." + std::to_string(count - 1));
}

}  // namespace engine
