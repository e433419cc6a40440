// CEmailView: the compose window (modeless) of a package sent by e-mail:
// Send and Cancel, From, To, Subject, the attachments line, a formatting
// bar and the editable body. Send checks the three fields (each failure an
// information box and a pale yellow field), then, at that moment, writes
// the attachments into a private temporary folder, builds the message,
// asks for the password where the keyring has none, and sends it on a
// worker thread with a progress window. The window stays open so the user
// can send again; the attachment folder goes once the outcome is known.
#pragma once

#include "help/ui/texts.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "mail/smtp_submission.h"
#include "mail/ui/email_forms.h"

class QLineEdit;

namespace vb::editing {
class RichTextEditor;
}

namespace vb::mail::ui {

class AttachmentFolder;
class CEmailProgress;
class MailPackage;
class MailSender;

struct ComposeServices {
    // The user's mail server; nothing when none is set.
    std::function<std::optional<Relay>()> relay;
    // The password of relay's user, or nothing when the user gave none.
    // Answers once, possibly later (a keyring answers asynchronously).
    std::function<void(const Relay& relay, std::function<void(std::optional<QString>)> answer)> password;
};

class CEmailView : public QWidget {
    Q_OBJECT
public:
    // package outlives the window.
    CEmailView(help::UiTexts uiText, const MailPackage& package, ComposeServices services, QWidget* parent = nullptr);
    ~CEmailView() override;

    // Fills and shows the window. company: the letter's company for a
    // package with several (see MailPackage), else -1.
    void display(EmailForm form, int company, const QString& toAddress, const QString& fromName,
                 const QString& fromAddress, const QString& subject, const CEmailBody& body, const QString& caption);

    // Information boxes go here (a box over the window unless a test replaces it).
    std::function<void(const QString& title, const QString& text)> showMessage;

    // The three checks; false after telling the user.
    bool checkFields();
    // The Send button.
    void send();

    QLineEdit* fromField() const { return m_from; }
    QLineEdit* toField() const { return m_to; }
    QLineEdit* subjectField() const { return m_subject; }
    QLineEdit* attachmentsField() const { return m_attachments; }
    editing::RichTextEditor* body() const { return m_body; }
    CEmailProgress* progress() const;
    bool sending() const;
    // The folder of the attachments being sent (empty when none is).
    QString attachmentFolder() const;

signals:
    void finishedSending(bool ok);

private:
    void sendWithPassword(const Relay& relay, std::string message);
    void finishSending(const SendOutcome& outcome, const Relay& relay);
    void markField(QLineEdit* field, bool ok);

    help::UiTexts m_uiText;
    const MailPackage& m_package;
    ComposeServices m_services;
    EmailForm m_form = kDefaultForm;
    int m_company = -1;
    int m_contentType = 3;
    QString m_fromName;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_subject;
    QLineEdit* m_attachments;
    editing::RichTextEditor* m_body;
    QPointer<CEmailProgress> m_progress;  // closes itself (deleted on close)
    MailSender* m_sender;
    std::unique_ptr<AttachmentFolder> m_folder;
};

}  // namespace vb::mail::ui
