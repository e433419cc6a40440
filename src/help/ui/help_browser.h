// The program's own help window: the help pages in a browser with Back,
// Forward and Contents, for desktops without a web browser. HelpPageOpener
// decides where a page goes: to the desktop's web browser when one is
// registered for HTML pages and takes the page, else to this window (one
// for the run, made on first use). Outside addresses always go to the desktop.
#pragma once

#include "help/ui/texts.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QTextBrowser;

namespace vb::help {

class CHelpBrowser : public QWidget {
    Q_OBJECT
public:
    // contents: the page the Contents button shows.
    CHelpBrowser(UiTexts uiText, QUrl contents, QWidget* parent = nullptr);

    void showPage(const QUrl& url);
    QTextBrowser* view() const { return m_view; }

private:
    UiTexts m_uiText;
    QTextBrowser* m_view;
    QUrl m_contents;
};

class HelpPageOpener : public QObject {
    Q_OBJECT
public:
    // True when the desktop has a web browser for HTML pages.
    using BrowserCheck = std::function<bool()>;
    // Hands a URL to the desktop; false when it could not.
    using DesktopOpen = std::function<bool(const QUrl&)>;

    HelpPageOpener(UiTexts uiText, QString helpFolder, BrowserCheck hasBrowser, DesktopOpen openOnDesktop,
                   QObject* parent = nullptr);
    ~HelpPageOpener() override;

    // A page of the help folder by name, with an optional "#anchor".
    void openPage(const QString& name);
    // Any address: local HTML pages as help pages, others on the desktop.
    void openUrl(const QUrl& url);

    // The URL of a page of the help folder.
    QUrl pageUrl(const QString& name) const;
    // The own window once it has been needed.
    CHelpBrowser* ownWindow() const { return m_window; }

private:
    UiTexts m_uiText;
    QString m_helpFolder;
    BrowserCheck m_hasBrowser;
    DesktopOpen m_openOnDesktop;
    QPointer<CHelpBrowser> m_window;
};

}  // namespace vb::help
