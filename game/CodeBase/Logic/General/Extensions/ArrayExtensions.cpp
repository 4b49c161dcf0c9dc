/*
 * Keeps the throw out of the templates, so the header does not need the exception header.
 */
#include "CodeBase/Logic/General/Extensions/ArrayExtensions.h"

#include "engine/core/Exceptions.h"

namespace CodeBase {

void ArrayExtensions::ThrowEmpty() {
    throw engine::ArgumentException(
        "ArrayExtensions.Random: the array is empty, there is no element to pick");
}

}  // namespace CodeBase
