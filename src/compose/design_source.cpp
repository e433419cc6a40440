/*
 * Looks a design file up among the resources under "compose/designs/"; a missing file yields an
 * empty optional.
 */
#include "compose/design_source.h"

#include "foundation/resources.h"

#include <string>

namespace vb::compose {

std::optional<std::string_view> BuiltinDesigns::Design(std::string_view fileName) const {
    return resources::find("compose/designs/" + std::string(fileName));
}

}  // namespace vb::compose
