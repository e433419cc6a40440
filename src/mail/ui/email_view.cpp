#include "mail/ui/email_view.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "editing/ui/document_export.h"
#include "editing/ui/rich_text_editor.h"
#include "foundation/text_table.h"
#include "mail/mail_texts.h"
#include "mail/ui/message_assembly.h"
#include "mail/ui/attachment_folder.h"
#include "mail/ui/email_progress.h"
#include "mail/ui/mail_package.h"
#include "mail/ui/mail_sender.h"

namespace vb::mail::ui {
namespace {

const QColor kFailedField(0xFF, 0xFF, 0x80);  // pale yellow
constexpr int kTextBold = 42010, kTextItalic = 42011, kTextUnderline = 42012;

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

bool hasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

QLineEdit* field(QWidget* parent, const char* name, const QString& tip) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(tip);
    return edit;
}

}  // namespace

CEmailView::CEmailView(help::UiTexts uiText, const MailPackage& package, ComposeServices services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_uiText(uiText),
      m_package(package),
      m_services(std::move(services)),
      m_sender(new MailSender(this)) {
    setObjectName(QStringLiteral("CEmailView"));
    setAttribute(Qt::WA_DeleteOnClose);
    showMessage = [this](const QString& title, const QString& text) { QMessageBox::information(this, title, text); };

    auto* layout = new QVBoxLayout(this);
    auto* actions = new QToolBar(this);
    actions->setObjectName(QStringLiteral("tlbActions"));
    actions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* sendAction = actions->addAction(QIcon::fromTheme(QStringLiteral("mail-send")), m_uiText(kTextSend));
    sendAction->setObjectName(QStringLiteral("send"));
    sendAction->setToolTip(m_uiText(kTextSendTip));
    QAction* cancelAction = actions->addAction(QIcon::fromTheme(QStringLiteral("process-stop")), m_uiText(kTextCancel));
    cancelAction->setObjectName(QStringLiteral("cancel"));
    cancelAction->setToolTip(m_uiText(kTextCancelTip));
    layout->addWidget(actions);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_from = field(this, "txtFrom", m_uiText(kTextFromTip));
    m_to = field(this, "txtTo", m_uiText(kTextToTip));
    m_subject = field(this, "txtSubject", m_uiText(kTextSubjectTip));
    m_attachments = new QLineEdit(this);
    m_attachments->setObjectName(QStringLiteral("txtAttachments"));
    m_attachments->setReadOnly(true);
    m_attachments->setFocusPolicy(Qt::NoFocus);
    form->addRow(m_uiText(kTextFrom), m_from);
    form->addRow(m_uiText(kTextTo), m_to);
    form->addRow(m_uiText(kTextSubjectLabel), m_subject);
    form->addRow(m_uiText(kTextAttachments), m_attachments);
    layout->addLayout(form);

    m_body = new editing::RichTextEditor(this);
    m_body->setObjectName(QStringLiteral("txBody"));
    auto* formatting = new QToolBar(this);
    formatting->setObjectName(QStringLiteral("tlbFormatting"));
    struct Toggle {
        int text;
        const char* icon;
        void (editing::RichTextEditor::*set)(bool);
        bool (editing::RichTextEditor::*get)() const;
    };
    for (const Toggle& t : {Toggle{kTextBold, "format-text-bold", &editing::RichTextEditor::setBold, &editing::RichTextEditor::bold},
                            Toggle{kTextItalic, "format-text-italic", &editing::RichTextEditor::setItalic,
                                   &editing::RichTextEditor::italic},
                            Toggle{kTextUnderline, "format-text-underline", &editing::RichTextEditor::setUnderline,
                                   &editing::RichTextEditor::underline}}) {
        QAction* action = formatting->addAction(QIcon::fromTheme(QString::fromLatin1(t.icon)), m_uiText(t.text));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, set = t.set](bool on) { (m_body->*set)(on); });
        const auto refresh = [this, action, get = t.get] { action->setChecked((m_body->*get)()); };
        connect(m_body, &editing::RichTextEditor::mouseReleased, action, refresh);
        connect(m_body, &editing::RichTextEditor::contentChanged, action, refresh);
    }
    layout->addWidget(formatting);
    layout->addWidget(m_body, 1);
    resize(760, 620);

    connect(sendAction, &QAction::triggered, this, &CEmailView::send);
    connect(cancelAction, &QAction::triggered, this, &QWidget::hide);
}

CEmailView::~CEmailView() = default;

bool CEmailView::sending() const { return m_sender->busy(); }

CEmailProgress* CEmailView::progress() const { return m_progress; }

QString CEmailView::attachmentFolder() const { return m_folder ? m_folder->path() : QString(); }

void CEmailView::display(EmailForm form, int company, const QString& toAddress, const QString& fromName,
                         const QString& fromAddress, const QString& subject, const CEmailBody& body, const QString& caption) {
    m_form = form;
    m_company = company;
    m_contentType = body.ContentType;
    m_fromName = fromName;
    m_from->setText(fromAddress);
    m_to->setText(toAddress);
    m_subject->setText(subject);
    m_attachments->setText(attachmentsLine(m_uiText, form));
    if (body.ContentType == 1) m_body->load(body.AsciiBody.toUtf8(), editing::TextFormat::PlainText);
    else m_body->load(body.HtmlBody.toUtf8(), editing::TextFormat::Html);
    setWindowTitle(caption);
    show();
}

void CEmailView::markField(QLineEdit* field, bool ok) {
    QPalette palette = field->style()->standardPalette();
    if (!ok) palette.setColor(QPalette::Base, kFailedField);
    field->setPalette(palette);
}

bool CEmailView::checkFields() {
    struct Check {
        QLineEdit* field;
        bool ok;
        int message;
    };
    const Check checks[] = {{m_from, m_from->text().contains(u'@'), kTextNeedSender},
                            {m_to, m_to->text().contains(u'@'), kTextNeedRecipient},
                            {m_subject, !m_subject->text().trimmed().isEmpty(), kTextNeedSubject}};
    bool allPass = true;
    for (const Check& check : checks) {
        markField(check.field, check.ok);
        if (!check.ok) showMessage(m_uiText(kTextErrorTitle), m_uiText(check.message));
        allPass = allPass && check.ok;
    }
    return allPass;
}

void CEmailView::send() {
    if (sending() || !checkFields()) return;
    const QString from = m_from->text().trimmed(), to = m_to->text().trimmed(), subject = m_subject->text().trimmed();
    if (hasLineBreak(from) || hasLineBreak(to) || hasLineBreak(subject) || hasLineBreak(m_fromName)) {
        showMessage(m_uiText(kTextErrorTitle), m_uiText(kTextLineBreak));
        return;
    }
    const std::optional<Relay> relay = m_services.relay ? m_services.relay() : std::nullopt;
    if (!relay || relay->host.empty()) {
        showMessage(m_uiText(kTextErrorTitle), m_uiText(kTextNoServer));
        return;
    }

    OutgoingParts parts;
    parts.form = m_form;
    parts.company = m_company;
    parts.from = {utf8(m_fromName), utf8(from)};
    parts.to = utf8(to);
    parts.subject = utf8(subject);
    parts.textBody = utf8(m_body->plainText().trimmed());
    if (m_contentType != 1) parts.htmlBody = editing::htmlWithEmbeddedImages(*m_body->document()).trimmed().toStdString();
    m_folder = std::make_unique<AttachmentFolder>();
    QString error;
    const std::optional<MailMessage> message = assembleMessage(m_uiText, m_package, parts, *m_folder, &error);
    std::optional<std::string> text = message ? messageText(m_uiText, *message, &error) : std::nullopt;
    if (!text) {
        showMessage(m_uiText(kTextErrorTitle), error);
        m_folder.reset();
        return;
    }
    if (relay->user.empty() || !m_services.password) {
        sendWithPassword(*relay, std::move(*text));
        return;
    }
    // The keyring may answer after the window was closed.
    m_services.password(*relay, [self = QPointer<CEmailView>(this), relay = *relay,
                                 text = std::move(*text)](std::optional<QString> password) mutable {
        if (!self) return;
        if (!password) {  // the user gave none: nothing is sent
            self->m_folder.reset();
            return;
        }
        relay.password = utf8(*password);
        self->sendWithPassword(relay, std::move(text));
    });
}

void CEmailView::sendWithPassword(const Relay& relay, std::string message) {
    setEnabled(false);
    delete m_progress;
    m_progress = new CEmailProgress(m_uiText, this);
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_progress, &CEmailProgress::cancelRequested, m_sender, &MailSender::cancel);
    m_progress->setEnabled(true);
    m_progress->show();
    connect(m_sender, &MailSender::progress, m_progress, &CEmailProgress::setPercent, Qt::UniqueConnection);
    disconnect(m_sender, &MailSender::finished, this, nullptr);
    connect(m_sender, &MailSender::finished, this, [this, relay](const SendOutcome& outcome) { finishSending(outcome, relay); });
    m_sender->send(relay, utf8(m_from->text().trimmed()), utf8(m_to->text().trimmed()), std::move(message));
}

void CEmailView::finishSending(const SendOutcome& outcome, const Relay& relay) {
    m_folder.reset();
    if (m_progress) m_progress->finish(QString::fromStdString(outcomeText(outcome, relay, m_uiText.table())));
    setEnabled(true);
    emit finishedSending(outcome.ok());
}

}  // namespace vb::mail::ui
