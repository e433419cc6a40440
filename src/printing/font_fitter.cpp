/*
 * Measures a label's text at a trial size and searches for a size whose height lands in the 80–90
 * % band of the box. CIsFontSizeOk holds the texts, the box and a try counter, which Restart
 * resets for each label. CChangeFontSize::Fit drives it, stepping down by half a point when the
 * text is too high and up when it is too low.
 */
#include "printing/font_fitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vb::printing {

void CIsFontSizeOk::Restart(std::string name, std::string address) {
    m_name = std::move(name);
    m_address = std::move(address);
    m_tries = 0;
    m_tooLow = m_tooHigh = false;
}

double CIsFontSizeOk::TextHeight(double points) {
    return m_measure.LineHeight(points) + m_measure.WrappedHeight(m_name, m_width, points, true) +
           m_measure.WrappedHeight(m_address, m_width, points, false);
}

CIsFontSizeOk::Verdict CIsFontSizeOk::Test(double points) {
    ++m_tries;
    const double h = TextHeight(points);
    if (h < kLowest * m_height) {
        m_tooLow = true;
        return Verdict::TooLow;
    }
    if (h > kHighest * m_height) {
        m_tooHigh = true;
        return Verdict::TooHigh;
    }
    return Verdict::Accept;
}

double CChangeFontSize::Fit(double start) {
    // With no text there is nothing to measure, so the start, rounded and at least 1 point, is
    // returned without counting a try.
    if (!m_test.HasText()) return std::max(kSmallest, std::round(start));
    double size = std::max(kSmallest, start);
    double largestFitting = 0;  // largest size seen below the band
    double smallestTooHigh = std::numeric_limits<double>::infinity();
    while (size > kSmallest) {
        if (m_test.LimitReached() && largestFitting > 0) {
            size = largestFitting;
            break;
        }
        const CIsFontSizeOk::Verdict verdict = m_test.Test(size);
        if (verdict == CIsFontSizeOk::Verdict::Accept) break;
        if (verdict == CIsFontSizeOk::Verdict::TooHigh) {
            smallestTooHigh = std::min(smallestTooHigh, size);
            size -= kStep;
        } else {
            largestFitting = std::max(largestFitting, size);
            // Example: 10.5 was too high and 10 is too low; 10 + 0.5 reaches 10.5, so the search
            // stops at 10 instead of bouncing between the two.
            if (size + kStep >= smallestTooHigh) break;  // the band lies between two steps
            size += kStep;
        }
    }
    size = std::max(size, kSmallest);
    const double whole = std::round(size);
    // Rounding 10.5 up to 11 is refused when 11 passes the band; the floor, 10, is used instead.
    if (whole > size && m_test.PassesBand(whole)) return std::max(kSmallest, std::floor(size));
    return whole;
}

}  // namespace vb::printing
