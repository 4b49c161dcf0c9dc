/*
 * Prints a box as its centre and its half-size extents, not its full size.
 */
#include "engine/render/Bounds.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << "Bounds(center " << bounds.center << ", extents " << bounds.extents << ")";
}

}  // namespace engine
