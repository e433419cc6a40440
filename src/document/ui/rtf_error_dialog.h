// CRtfErrorDialog: the application's report of design errors ("Ooops!").
// It shows the error and exactly the text that would be mailed; OK composes
// that message to the maker's support address in the user's own mail client
// (a mailto: link opened through the desktop), so the user sees and sends it
// himself and nothing, least of all the career database, is attached.
// "Don't notify me again." ticked with OK switches the driver's NotifyError
// off; Cancel keeps it. Closing through the title bar counts as Cancel and
// opens the help page about support.
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

#include "document/rtf_error.h"
#include "foundation/text_table.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QDialogButtonBox;

namespace vb::document {

class CRtfErrorDialog : public QDialog, public IRtfErrorReport {
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit CRtfErrorDialog(const foundation::TextTable& texts, QWidget* parent = nullptr);

    // The help folder's "support.html"; empty opens nothing.
    void setSupportPage(const QString& path) { m_supportPage = path; }
    // How links are opened (QDesktopServices::openUrl unless replaced).
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // Shows the error modally; false when the user asked not to be notified again.
    bool Report(const Error& error) override;

    // "Number=..." CRLF CRLF "Description=..." CRLF CRLF "Source=..." CRLF.
    static QString reportBody(const Error& error);
    // mailto:address?subject=RTF Error Report&body=reportBody (percent-encoded).
    QUrl reportMail(const Error& error, const QString& address) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void sendReport(const Error& error);

    const foundation::TextTable& m_texts;
    QLabel* m_message;
    QPlainTextEdit* m_details;
    QCheckBox* m_dontNotify;
    QDialogButtonBox* m_buttons;
    QString m_supportPage;
    UrlOpener m_openUrl;
};

}  // namespace vb::document
