#include "advisor/ui/box_advisor.h"

#include <QPlainTextEdit>

namespace vb::advisor::ui {

BoxAdvisor::BoxAdvisor(QWidget& box, std::unique_ptr<CMistakeComposite> rules, QWidget* helpWindow)
    : QObject(&box), m_box(box), m_rules(std::move(rules)), m_helpWindow(helpWindow) {}

bool BoxAdvisor::Check(const QString& text) {
    if (m_rules->isOk(ToCrLf(text.toStdString()))) return true;
    m_rules->Report();
    BringForward();
    return false;
}

void BoxAdvisor::BringForward() {
    if (m_helpWindow && m_helpWindow->isVisible()) m_helpWindow->raise();
    QWidget* window = m_box.window();
    window->raise();
    window->activateWindow();
    m_box.setFocus(Qt::OtherFocusReason);
}

BoxAdvisor* BoxAdvisor::Watch(QPlainTextEdit& box, std::unique_ptr<CMistakeComposite> rules, QWidget* helpWindow) {
    auto* advisor = new BoxAdvisor(box, std::move(rules), helpWindow);
    connect(&box, &QPlainTextEdit::textChanged, advisor, [advisor, &box] { advisor->Check(box.toPlainText()); });
    return advisor;
}

}  // namespace vb::advisor::ui
