// The five ways a package can go by e-mail (CEmailType's options) and what
// each puts in the body and attaches:
//   1 the cover letter, three line breaks and the résumé, formatted (HTML)
//   2 the same as plain text shown as HTML
//   3 the cover letter formatted; the résumé attached
//   4 the cover letter as plain text only; the résumé attached
//   5 a short note; the résumé and the cover letter attached (the default)
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "help/ui/texts.h"

namespace vb::editing {
class CTextConverter;
}

namespace vb::mail::ui {

enum class EmailForm { Formatted = 1, PlainText, ResumeAttachedFormatted, ResumeAttachedPlain, BothAttached };
inline constexpr EmailForm kDefaultForm = EmailForm::BothAttached;

// ContentType 1: plain text only; 3: HTML with a plain-text alternative.
struct CEmailBody {
    int ContentType = 3;
    QString AsciiBody;
    QString HtmlBody;
};

enum class AttachedDocument { Resume, Cover };

// The body of a form from the package's documents (RTF).
CEmailBody buildBody(const help::UiTexts& uiText, EmailForm form, const QByteArray& resumeRtf,
                     const QByteArray& coverRtf, editing::CTextConverter& converter);
// Whether the form's body holds the cover letter or the résumé (they are read when the window opens).
bool bodyNeedsCover(EmailForm form);
bool bodyNeedsResume(EmailForm form);
// The documents the form attaches, in order.
std::vector<AttachedDocument> attachmentsOf(EmailForm form);
// The compose window's attachments line: "None", "Resume", "Resume and cover letter".
QString attachmentsLine(const help::UiTexts& uiText, EmailForm form);

}  // namespace vb::mail::ui
