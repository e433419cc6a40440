// Gives the focus back to a box when a modal dialog it opened closes, with
// the box's window active again: without it the window system may hand the
// focus to another window and what the user types next is lost.
#pragma once

#include <QPointer>
#include <QWidget>

namespace vb::career::ui {

class FocusReturn {
public:
    explicit FocusReturn(QWidget* box) : m_box(box) {}
    ~FocusReturn() {
        if (!m_box || !m_box->isVisible()) return;
        QWidget* window = m_box->window();
        window->raise();
        window->activateWindow();
        m_box->setFocus(Qt::OtherFocusReason);
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_box;
};

}  // namespace vb::career::ui
