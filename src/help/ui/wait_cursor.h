// WaitCursor: the application shows the wait cursor for as long as the
// object lives, so an early return or an exception cannot leave it behind.
#pragma once

#include <QApplication>

namespace vb::help {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vb::help
