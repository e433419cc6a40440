// The main window's geometry as kept in the settings (twips): which stored
// values are taken back at start and what is stored at exit.
#pragma once

#include <optional>

namespace vb::app::ui {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// The designed size of the window, used when nothing usable is stored.
inline constexpr int kDesignedWidthTwips = 11400;
inline constexpr int kDesignedHeightTwips = 8310;
inline constexpr int kTwipsPerPixel = 15;

// The stored geometry with negative values raised to 0; nothing when the
// stored width or height is 0 (the window keeps its designed size and the
// position the desktop gives it).
std::optional<TwipsRect> restoredGeometry(const TwipsRect& stored);

// The geometry the installation stores before the user ever moved the window.
inline constexpr int kInstalledWidthTwips = 9525;
inline constexpr int kInstalledHeightTwips = 6930;

// True when the stored geometry is not the user's own (nothing stored, or
// the installation's): the window then sizes itself to show its start page
// whole at 100 %.
bool isFirstRunGeometry(const TwipsRect& stored);

}  // namespace vb::app::ui
