// Putting a package's message together at the moment it is sent: the
// attachments of the form are read from the package then (so later edits
// go out), written into the attachment folder under their meaningful names
// and read back from there; the body is the one given (the compose window's
// text, or the form's own body for the command-line sender).
#pragma once

#include <QString>
#include <optional>

#include "mail/mime_message.h"
#include "mail/ui/email_forms.h"

namespace vb::mail::ui {

class AttachmentFolder;
class MailPackage;

struct OutgoingParts {
    EmailForm form = kDefaultForm;
    int company = -1;  // the letter's company (MailPackage::letterCompanies), -1 when none
    Mailbox from;
    std::string to;
    std::string subject;
    std::string textBody;
    std::string htmlBody;  // with data: pictures; empty for a text-only message
};

// The message, or nothing with the sentence for the user in error (an
// attachment that could not be had or written stops it all).
std::optional<MailMessage> assembleMessage(const help::UiTexts& uiText, const MailPackage& package,
                                           const OutgoingParts& parts, AttachmentFolder& folder, QString* error);

// The whole text to send, or nothing with the sentence for the user.
std::optional<std::string> messageText(const help::UiTexts& uiText, const MailMessage& message, QString* error);

}  // namespace vb::mail::ui
