// CVLink turns a label of a form into a clickable link that runs an action;
// CUrlLink is the action that opens a web address or file with the desktop.
// The link is owned by the label (it is the label's child object).
#pragma once

#include <QColor>
#include <QLabel>
#include <functional>

namespace vb::help {

class CVLink : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // Makes label a link showing text in the given font; clicking it runs action.
    static CVLink* Create(QLabel& label, const QString& text, Action action, const QString& fontName,
                          int fontSize, const QColor& colour, bool underline);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CVLink(QLabel& label, Action action);
    Action m_action;
};

// The action that opens url with the desktop's handler (browser, viewer).
CVLink::Action CUrlLink(const QString& url);

}  // namespace vb::help
