// Help windows shown beside the wizards and dialogs: IHelpWindow is what a
// controller talks to; CSimpleHelp is the window every wizard uses, one web
// view that loads local HTML pages of the help folder; CHelp adds a second
// view for advice pages and the "warn me" check box. The controller owns
// its help window; the window does not own the reporters it notifies.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "help/ui/texts.h"

class QTextBrowser;

namespace vb::help {

// Where a help window sits relative to its anchor: 0 leaves it where it is,
// 1 and 2 put it at the left edge of the work area beside the anchor.
enum class HelpPosition { Free = 0, Beside = 1, BesideWide = 2 };

// What a help window tells the advisor's reporters: whether to keep
// reporting mistakes while the user types.
class IKeepReporting {
public:
    virtual ~IKeepReporting() = default;
    virtual void setKeepReporting(bool on) = 0;
};

class IHelpWindow {
public:
    virtual ~IHelpWindow() = default;
    virtual void display() = 0;
    virtual void notifyMe(IKeepReporting& reporter) = 0;
    virtual void Zap() = 0;
    virtual void Attach(QWidget* anchor, HelpPosition position) = 0;
    virtual void showHelp(const QString& url) = 0;
    virtual void showTip(const QString& url) = 0;
    virtual void restoreDefaultTip(const QString& defaultTip) = 0;
    virtual void Create(QWidget* wizard) = 0;
};

class CSimpleHelp : public QWidget, public IHelpWindow {
    Q_OBJECT
public:
    explicit CSimpleHelp(UiTexts uiText, QWidget* parent = nullptr);

    void display() override;
    void notifyMe(IKeepReporting&) override {}
    void Zap() override { hide(); }
    void Attach(QWidget* anchor, HelpPosition position) override;
    // Remembers the page; loads it at once when the window is visible.
    // The page already shown is not loaded again.
    void showHelp(const QString& url) override;
    void showTip(const QString&) override {}
    void restoreDefaultTip(const QString&) override {}
    void Create(QWidget* wizard) override;

    const QString& currentUrl() const { return m_url; }
    QTextBrowser* view() const { return m_view; }

private:
    void navigate();

    QTextBrowser* m_view;
    QPointer<QWidget> m_anchor;
    HelpPosition m_position = HelpPosition::Free;
    QString m_url;
};

// A help URL as the view takes it: a local path (either slash) or a URL.
QUrl helpUrl(const QString& url);

// Places window (a help window) beside anchor (its wizard) for position 1
// or 2: at the left edge of the work area, level with the anchor and as tall
// as it, as wide as the room left of it. When that room is less than the
// window needs and the screen has space for both, the anchor moves right to
// make the room, so neither covers the other; the window always stays on the
// screen. It also stays above its anchor (a transient window of it).
void attachBeside(QWidget& window, QWidget& anchor, HelpPosition position);

// Shows window; when it was hidden, beside anchor first (and again once the
// window manager has decorated the two, when it had not yet).
void showBeside(QWidget& window, QWidget* anchor, HelpPosition position);

// The position wizards use: wide desktops (work area reaching 800 pixels) beside.
HelpPosition positionFor(const QWidget& wizard);

}  // namespace vb::help
