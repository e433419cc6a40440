// Pictures of the résumé design families, composed from a sample career
// with the ordinary job-search situation.
#pragma once

class QDir;

namespace vbshots {

// Writes design-<family>-page.png (one full US Letter page of the family's
// first design) and design-<family>-variants.png (every design of the family
// side by side, small) for every family that has designs; false when one
// could not be made.
bool shootDesignFamilies(const QDir& dir);

// Writes design-picker-closed.png (the list of designs) and
// design-picker-open.png (one design opened, a theme clicked, both previews).
bool shootDesignPicker(const QDir& dir);

}  // namespace vbshots
