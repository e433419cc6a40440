#include "mail/ui/email_forms.h"

#include "editing/ui/text_converter.h"
#include "help/ui/texts.h"
#include "mail/mail_texts.h"

namespace vb::mail::ui {
namespace {

QString utf8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

// The cover letter, three line breaks and the résumé as one document.
void joinDocuments(const QByteArray& resumeRtf, const QByteArray& coverRtf, editing::CTextConverter& converter) {
    converter.setAsRTF(resumeRtf);
    converter.addAsRtf(coverRtf, QStringLiteral("\r\n\r\n\r\n"));
}

}  // namespace

bool bodyNeedsCover(EmailForm form) { return form != EmailForm::BothAttached; }
bool bodyNeedsResume(EmailForm form) { return form == EmailForm::Formatted || form == EmailForm::PlainText; }

CEmailBody buildBody(const help::UiTexts& uiText, EmailForm form, const QByteArray& resumeRtf,
                     const QByteArray& coverRtf, editing::CTextConverter& converter) {
    CEmailBody body;
    switch (form) {
    case EmailForm::Formatted:
        joinDocuments(resumeRtf, coverRtf, converter);
        break;
    case EmailForm::PlainText:
        joinDocuments(resumeRtf, coverRtf, converter);
        converter.setAsAnsi(converter.AsAnsi());
        break;
    case EmailForm::ResumeAttachedFormatted:
        converter.setAsRTF(coverRtf);
        break;
    case EmailForm::ResumeAttachedPlain:
        converter.setAsRTF(coverRtf);
        body.ContentType = 1;
        body.AsciiBody = utf8(converter.AsAnsi());
        return body;
    case EmailForm::BothAttached:
        converter.setAsAnsi(uiText(kTextAttachedBody).toUtf8());
        break;
    }
    body.AsciiBody = utf8(converter.AsAnsi());
    body.HtmlBody = utf8(converter.AsHTML());
    return body;
}

std::vector<AttachedDocument> attachmentsOf(EmailForm form) {
    switch (form) {
    case EmailForm::ResumeAttachedFormatted:
    case EmailForm::ResumeAttachedPlain: return {AttachedDocument::Resume};
    case EmailForm::BothAttached: return {AttachedDocument::Resume, AttachedDocument::Cover};
    default: return {};
    }
}

QString attachmentsLine(const help::UiTexts& uiText, EmailForm form) {
    switch (attachmentsOf(form).size()) {
    case 0: return uiText(kTextAttachNone);
    case 1: return uiText(kTextAttachResume);
    default: return uiText(kTextAttachBoth);
    }
}

}  // namespace vb::mail::ui
