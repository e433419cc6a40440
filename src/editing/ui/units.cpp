#include "editing/ui/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vb::editing {

double layoutDpi() {
    static const double dpi = [] {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::primaryScreen())
            return QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        return 96.0;
    }();
    return dpi;
}

int layoutToTwips(double pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / layoutDpi())); }

}  // namespace vb::editing
