// Conversions between twips (1/1440 inch, the unit of RTF and of the page
// set-up) and the units of Qt's document layout, which measures in pixels of
// the layout resolution (the screen's logical DPI, as Qt's text layout uses).
#pragma once

namespace vb::editing {

// Dots per inch of the document layout (96 without a screen).
double layoutDpi();

inline double twipsToLayout(double twips) { return twips * layoutDpi() / 1440.0; }
int layoutToTwips(double pixels);

}  // namespace vb::editing
