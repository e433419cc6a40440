#include "document/builtin_designs.h"

#include "foundation/resources.h"

namespace vb::document {

std::string_view dispatchInfoStyleSheet() {
    return vb::resources::find(kDispatchInfoStyleSheetResource).value_or(std::string_view{});
}

std::string_view packageReportSpec() {
    return vb::resources::find(kPackageReportSpecResource).value_or(std::string_view{});
}

}  // namespace vb::document
