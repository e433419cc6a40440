// Placing top-level windows by their frame. A window manager decorates a
// window only after it is shown, so its frame size is unknown when the
// program first places it; moving the window itself would then put the
// title bar above the spot asked for (above the screen at its top edge).
// Asking for the frame's position of a shown window leaves that to the
// window system; a hidden one is placed by the margins known so far (help
// windows place themselves again once decorated).
#pragma once

#include <QPoint>
#include <QWidget>
#include <QWindow>

namespace vb::wizard {

inline void moveFrameTo(QWidget& window, const QPoint& framePosition) {
    window.winId();  // the native window, so its frame can be placed
    QWindow* handle = window.windowHandle();
    if (handle && window.isVisible()) {
        // Once decorated, a shown window moves by its frame.
        if (window.frameGeometry() == window.geometry())
            handle->setFramePosition(framePosition);
        else
            window.move(framePosition);
        return;
    }
    // A hidden window takes its inner position: the frame as far as known.
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    window.move(framePosition + QPoint(frame.left(), frame.top()));
}

}  // namespace vb::wizard
