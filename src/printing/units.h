// Lengths of label sheets and of printing. Layout works in twips (1/1440
// inch); a label sheet type keeps its lengths in its own unit, inches or
// millimetres (56.69 twips each, the rounding the stored types were made with).
#pragma once

namespace vb::printing {

// The unit codes stored with a sheet type.
enum class Units : int { Inches = 5, Millimetres = 6 };
// The paper codes stored with a sheet type.
enum class PaperType : int { Letter = 1, A4 = 9 };

namespace GUnits {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kTwipsPerMillimetre = 56.69;

inline constexpr double TwipsToInches(double twips) { return twips / kTwipsPerInch; }
inline constexpr double InchesToTwips(double inches) { return inches * kTwipsPerInch; }
inline constexpr double TwipsToMillimetres(double twips) { return twips / kTwipsPerMillimetre; }
inline constexpr double MillimetresToTwips(double millimetres) { return millimetres * kTwipsPerMillimetre; }

// A length in the given unit, in twips.
inline constexpr double ToTwips(double length, Units units) {
    return units == Units::Millimetres ? MillimetresToTwips(length) : InchesToTwips(length);
}

}  // namespace GUnits

}  // namespace vb::printing
