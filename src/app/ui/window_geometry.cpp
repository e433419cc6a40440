#include "app/ui/window_geometry.h"

#include <algorithm>

namespace vb::app::ui {

std::optional<TwipsRect> restoredGeometry(const TwipsRect& stored) {
    if (stored.width == 0 || stored.height == 0) return std::nullopt;
    return TwipsRect{std::max(stored.left, 0), std::max(stored.top, 0), std::max(stored.width, 0),
                     std::max(stored.height, 0)};
}

bool isFirstRunGeometry(const TwipsRect& stored) {
    return stored.width == 0 || stored.height == 0 ||
           (stored.width == kInstalledWidthTwips && stored.height == kInstalledHeightTwips);
}

}  // namespace vb::app::ui
