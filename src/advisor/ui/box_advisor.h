// The advisor's hook on one text box: the box's rules (a composite made by
// GSemanticMistakes::WatchBox) are asked on every change of its text; a
// broken rule is reported, the help window and the box come to the front
// and the box takes the focus, whether or not warnings are shown. The box
// owns its BoxAdvisor (as a child), and the rules and their pages go with it.
#pragma once

#include "advisor/rules.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QPlainTextEdit;

namespace vb::advisor::ui {

class BoxAdvisor final : public QObject {
    Q_OBJECT
public:
    // helpWindow may be null.
    BoxAdvisor(QWidget& box, std::unique_ptr<CMistakeComposite> rules, QWidget* helpWindow);

    // Asks the rules about the box's text (as typed, before the box removes
    // any character); true when it passes. Line breaks are taken as CR LF.
    bool Check(const QString& text);

    // A BoxAdvisor for a multi-line box, checking on every change.
    static BoxAdvisor* Watch(QPlainTextEdit& box, std::unique_ptr<CMistakeComposite> rules, QWidget* helpWindow);

    const CMistakeComposite& Rules() const { return *m_rules; }

private:
    void BringForward();

    QWidget& m_box;
    std::unique_ptr<CMistakeComposite> m_rules;
    QPointer<QWidget> m_helpWindow;
};

}  // namespace vb::advisor::ui
