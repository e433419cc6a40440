#include "mail/ui/message_assembly.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "help/ui/texts.h"
#include "mail/inline_pictures.h"
#include "mail/mail_texts.h"
#include "mail/ui/attachment_folder.h"
#include "mail/ui/mail_package.h"

namespace vb::mail::ui {

std::optional<MailMessage> assembleMessage(const help::UiTexts& uiText, const MailPackage& package,
                                           const OutgoingParts& parts, AttachmentFolder& folder, QString* error) {
    MailMessage message;
    message.from = parts.from;
    message.to = {"", parts.to};
    message.subject = parts.subject;
    message.textBody = parts.textBody;
    if (!parts.htmlBody.empty()) {
        const std::string& address = parts.from.address;
        HtmlWithPictures html = inlinePictures(parts.htmlBody, address.substr(address.rfind('@') + 1));
        message.htmlBody = std::move(html.html);
        message.pictures = std::move(html.pictures);
    }
    const QString owner = QString::fromStdString(parts.from.name);
    for (AttachedDocument document : attachmentsOf(parts.form)) {
        const bool resume = document == AttachedDocument::Resume;
        const QString title = uiText(resume ? kTextResumeFile : kTextCoverFile);
        QString reason;
        const QByteArray rtf = resume ? package.resumeRtf(&reason) : package.coverRtf(parts.company, &reason);
        const QString path = rtf.isEmpty() ? QString() : folder.write(owner, title, rtf, &reason);
        QFile written(path);
        if (path.isEmpty() || !written.open(QIODevice::ReadOnly)) {
            if (reason.isEmpty()) reason = rtf.isEmpty() ? uiText(kTextEmptyDocument) : written.errorString();
            *error = uiText(kTextAttachmentUnwritten).arg(title, reason);
            return std::nullopt;
        }
        message.attachments.push_back(
            {QFileInfo(path).fileName().toStdString(), "application/rtf", written.readAll().toStdString()});
    }
    return message;
}

std::optional<std::string> messageText(const help::UiTexts& uiText, const MailMessage& message, QString* error) {
    const std::string token = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    Result<std::string> text = buildMime(message, std::chrono::system_clock::now(), token);
    if (text) return std::move(*text);
    switch (static_cast<MimeError>(text.error().code)) {
    case MimeError::BadSender: *error = uiText(kTextNeedSender); break;
    case MimeError::BadRecipient: *error = uiText(kTextNeedRecipient); break;
    case MimeError::BadSubject: *error = uiText(kTextLineBreak); break;
    }
    return std::nullopt;
}

}  // namespace vb::mail::ui
