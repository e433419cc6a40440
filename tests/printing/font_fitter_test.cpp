// Font-size fitting and word wrap, with a measure whose numbers are easy to
// follow: every character is 10 twips wide per point of size and a line is
// 20 twips high per point.
#include <gtest/gtest.h>

#include <cmath>

#include "printing/font_fitter.h"
#include "printing/word_wrap.h"

namespace vb::printing {
namespace {

// Counts characters, not bytes, so "é" is one character wide.
double characters(std::string_view text) {
    double count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

class GridMeasure final : public ILabelTextMeasure {
public:
    double LineHeight(double points) override { return 20 * points; }
    double WrappedHeight(std::string_view text, double width, double points, bool) override {
        const auto lines = WrapLines(text, width, [&](std::string_view line) { return 10 * points * characters(line); });
        return static_cast<double>(lines.size()) * LineHeight(points);
    }
};

TEST(WordWrap, Cases) {
    const TextWidth perCharacter = [](std::string_view line) { return characters(line); };
    struct Case {
        const char* text;
        double width;
        const char* expected;
    } cases[] = {
        {"Northwind Trading Company", 12, "Northwind\rTrading\rCompany"},
        {"Northwind Trading Company", 17, "Northwind Trading\rCompany"},
        {"Supercalifragilistic", 8, "Supercal\rifragili\rstic"},
        {"Big Supercalifragilistic", 8, "Big\rSupercal\rifragili\rstic"},
        {"Attn: Mr. A\r12 Elm St", 20, "Attn: Mr. A\r12 Elm St"},
        {"Line one\r\nLine two", 20, "Line one\rLine two"},
        {"  Acme   Tools  ", 6, "Acme\rTools"},
        {"Café Élan Société", 9, "Café Élan\rSociété"},
        {"", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width, perCharacter), c.expected) << c.text;
}

struct Fitted {
    double size;
    double height;  // the text's height at that size
};

Fitted fit(CIsFontSizeOk& test, CChangeFontSize& change, const std::string& name, const std::string& address,
           double start) {
    test.Restart(name, address);
    const double size = change.Fit(start);
    return {size, test.TextHeight(size)};
}

TEST(FontFitter, LandsInTheBandFromBelowAndAbove) {
    GridMeasure measure;
    CIsFontSizeOk test(measure, 60);
    CChangeFontSize change(test);
    // Box 3000 x 1000: "Acme" + two address lines, 3 or 4 lines of 20 twips per point.
    test.SetBox(3000, 1000);
    for (double start : {4.0, 11.0, 30.0}) {
        const Fitted f = fit(test, change, "Acme", "Attn: Ann Lee\r12 Elm St", start);
        EXPECT_GE(f.height, 0.8 * 1000) << start;
        EXPECT_LE(f.height, 0.9 * 1000) << start;
        EXPECT_EQ(f.size, std::round(f.size));
    }
}

TEST(FontFitter, AnEmptyAddressIsFittedOnTheNameAlone) {
    GridMeasure measure;
    CIsFontSizeOk test(measure, 60);
    CChangeFontSize change(test);
    test.SetBox(100000, 1000);
    // Two lines (the blank first one and the name): 40 twips per point, band 20-22.5.
    const Fitted f = fit(test, change, "Acme", "", 11);
    EXPECT_GE(f.size, 20);
    EXPECT_LE(f.size, 22);
    EXPECT_LE(f.height, 900);
}

TEST(FontFitter, NeverAcceptsASizeThatOverflows) {
    GridMeasure measure;
    CIsFontSizeOk test(measure, 60);
    CChangeFontSize change(test);
    // Three lines: 60 twips per point; box 1000 high: band 13.33-15 points.
    test.SetBox(100000, 1000);
    const Fitted f = fit(test, change, "Acme", "Elm St", 40);
    EXPECT_LE(f.height, 0.9 * 1000);
    EXPECT_GE(f.height, 0.8 * 1000);

    // A band narrower than a half-point step (box 230: band 3.07-3.45
    // points) is jumped over between 3.5 and 3: the size that fits wins.
    test.SetBox(100000, 230);
    const Fitted narrow = fit(test, change, "Acme", "Elm St", 11);
    EXPECT_LE(narrow.height, 0.9 * 230);
    EXPECT_EQ(narrow.size, 3);
}

TEST(FontFitter, RoundingNeverPushesTheTextOutOfTheBand) {
    GridMeasure measure;
    CIsFontSizeOk test(measure, 60);
    CChangeFontSize change(test);
    // Two lines, 40 twips per point; box 395: band 7.9-8.89 points. 8.5 is
    // accepted (340 twips); rounding it up to 9 (360 > 355.5) would
    // overflow, so it is rounded down.
    test.SetBox(100000, 395);
    const Fitted f = fit(test, change, "Acme", "", 8.5);
    EXPECT_EQ(f.size, 8);
    EXPECT_LE(f.height, 0.9 * 395);
}

TEST(FontFitter, EveryLabelStartsWithAFreshTryCounter) {
    GridMeasure measure;
    CIsFontSizeOk test(measure, 5);  // few tries, as if many labels had used them up
    CChangeFontSize change(test);
    test.SetBox(100000, 1000);
    for (int label = 0; label < 3; ++label) {
        const Fitted f = fit(test, change, "Acme", "Elm St", 11);
        EXPECT_LE(f.height, 900) << label;
        EXPECT_LE(test.Tries(), 6) << label;
    }
    // A label with a long address after a short one still shrinks to fit.
    const Fitted f = fit(test, change, "Acme", "a\rb\rc\rd\re\rf\rg", 11);
    EXPECT_LE(f.height, 900);
}

TEST(FontFitter, NothingToFitKeepsTheSize) {
    GridMeasure measure;
    CIsFontSizeOk test(measure, 60);
    CChangeFontSize change(test);
    test.SetBox(1000, 1000);
    EXPECT_EQ(fit(test, change, "", "", 11).size, 11);
    EXPECT_EQ(test.Tries(), 0);
}

}  // namespace
}  // namespace vb::printing
