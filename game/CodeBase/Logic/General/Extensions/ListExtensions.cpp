/*
 * Holds the failing path of Random, which spares the header's template the exception include.
 */
#include "CodeBase/Logic/General/Extensions/ListExtensions.h"

#include "engine/core/Exceptions.h"

namespace CodeBase {

void ListExtensions::ThrowEmpty() {
    throw engine::ArgumentException(
        "ListExtensions.Random: the list is empty, there is no element to pick");
}

}  // namespace CodeBase
