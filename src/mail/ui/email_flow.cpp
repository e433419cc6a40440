#include "mail/ui/email_flow.h"

#include <QInputDialog>
#include <QMessageBox>

#include "editing/ui/text_converter.h"
#include "help/ui/texts.h"
#include "mail/mail_texts.h"
#include "mail/ui/email_type.h"
#include "mail/ui/mail_package.h"

namespace vb::mail::ui {

CEmailView* sendByEmail(const help::UiTexts& uiText, const MailPackage& package, ComposeServices services,
                        const QString& fromName, const QString& fromAddress, QWidget* parent,
                        SendByEmailChoices choices) {
    if (!choices.chooseForm) choices.chooseForm = [uiText, parent] { return getEmailType(uiText, parent); };
    if (!choices.chooseCompany) {
        choices.chooseCompany = [uiText, parent](const QStringList& companies) -> std::optional<int> {
            bool ok = false;
            const QString picked = QInputDialog::getItem(parent, uiText(kTextTypeCaption), uiText(kTextPickCompany),
                                                         companies, 0, false, &ok);
            return ok ? std::optional<int>(companies.indexOf(picked)) : std::nullopt;
        };
    }
    if (!choices.showError) {
        choices.showError = [parent](const QString& title, const QString& text) { QMessageBox::warning(parent, title, text); };
    }

    const int chosen = choices.chooseForm();
    if (chosen < 1 || chosen > 5) return nullptr;
    const auto form = static_cast<EmailForm>(chosen);

    // A letter merged per company is never sent with its placeholders: the user says which company it is for.
    int company = -1;
    const QStringList companies = package.letterCompanies();
    if (!companies.isEmpty()) {
        const std::optional<int> picked = companies.size() == 1 ? std::optional<int>(0) : choices.chooseCompany(companies);
        if (!picked || *picked < 0) return nullptr;
        company = *picked;
    }

    QString error;
    QByteArray resume, cover;
    if (bodyNeedsResume(form)) resume = package.resumeRtf(&error);
    if (error.isEmpty() && bodyNeedsCover(form)) cover = package.coverRtf(company, &error);
    if (!error.isEmpty()) {
        choices.showError(uiText(kTextErrorTitle), error);
        return nullptr;
    }
    editing::CTextConverter converter;
    const CEmailBody body = buildBody(uiText, form, resume, cover, converter);

    auto* view = new CEmailView(uiText, package, std::move(services), parent);
    const QString recipient = uiText(kTextRecipientPlaceholder);
    view->display(form, company, recipient, fromName, fromAddress, uiText(kTextSubject, fromName),
                  body, uiText(kTextComposeCaption, package.packageName()));
    return view;
}

}  // namespace vb::mail::ui
