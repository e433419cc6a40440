// Font-size fitting of a label: the name (bold) and the address (regular),
// word-wrapped to the text box width, should fill between 80 % and 90 % of
// the box height. The size moves by half a point until it does; the
// accepted size is rounded to a whole point and is where the next label
// starts. The measured height includes the blank line the text starts
// below the box's top edge with.
//
// Each label starts with a fresh try counter, and a label never gets a size
// whose text passes 90 % of the box when a smaller size fits: a size that
// jumps over the band, a try limit that runs out or a rounding up falls
// back to the largest size seen to fit.
#pragma once

#include <string>
#include <string_view>

namespace vb::printing {

// How the device measures label text, in the device's unit (twips).
class ILabelTextMeasure {
public:
    virtual ~ILabelTextMeasure() = default;
    // Height of one line ("M") at that size.
    virtual double LineHeight(double points) = 0;
    // Height of the text word-wrapped to width at that size; 0 for an empty text.
    virtual double WrappedHeight(std::string_view text, double width, double points, bool bold) = 0;
};

// The size test: one verdict per measured size, with a try counter.
class CIsFontSizeOk {
public:
    enum class Verdict { Accept, TooLow, TooHigh };
    static constexpr double kLowest = 0.8, kHighest = 0.9;

    CIsFontSizeOk(ILabelTextMeasure& measure, int tryLimit) : m_measure(measure), m_tryLimit(tryLimit) {}

    void SetBox(double width, double height) { m_width = width; m_height = height; }
    // A new label: its texts, the try counter and the flags start afresh.
    void Restart(std::string name, std::string address);

    bool HasText() const { return !m_name.empty() || !m_address.empty(); }
    bool LimitReached() const { return m_tries >= m_tryLimit; }
    int Tries() const { return m_tries; }
    bool TooLow() const { return m_tooLow; }
    bool TooHigh() const { return m_tooHigh; }

    // Height of the label's text at that size.
    double TextHeight(double points);
    // True when that size fills more than 90 % of the box (not counted as a try).
    bool PassesBand(double points) { return TextHeight(points) > kHighest * m_height; }
    // Measures the size (counting one try).
    Verdict Test(double points);

private:
    ILabelTextMeasure& m_measure;
    int m_tryLimit;
    double m_width = 0, m_height = 0;
    std::string m_name, m_address;
    int m_tries = 0;
    bool m_tooLow = false, m_tooHigh = false;
};

// The loop around the test.
class CChangeFontSize {
public:
    static constexpr double kStep = 0.5;
    static constexpr double kSmallest = 1.0;

    explicit CChangeFontSize(CIsFontSizeOk& test) : m_test(test) {}
    // The whole-point size for the label the test was restarted with.
    double Fit(double start);

private:
    CIsFontSizeOk& m_test;
};

}  // namespace vb::printing
