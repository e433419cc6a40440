// sendByEmail: sending the open package by e-mail, from the main window's
// Send command. Asks for the form, for a package addressed to several
// companies which company the letter is for (the letter is merged for it),
// reads the documents the body needs and opens the compose window.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "help/ui/texts.h"
#include "mail/ui/email_view.h"

namespace vb::mail::ui {

struct SendByEmailChoices {
    // The form's number, 0 when the user closed the dialog; default: CEmailType.
    std::function<int()> chooseForm;
    // The index of the company the letter is for, nothing when cancelled;
    // default: a list to pick from.
    std::function<std::optional<int>(const QStringList& companies)> chooseCompany;
    // Error boxes; default: a box over parent.
    std::function<void(const QString& title, const QString& text)> showError;
};

// The sender's address and name come from the career information. Answers
// the compose window it opened (owned by parent, deleted on close), or null
// when the user stopped or a document could not be read (after an error box).
CEmailView* sendByEmail(const help::UiTexts& uiText, const MailPackage& package, ComposeServices services,
                        const QString& fromName, const QString& fromAddress, QWidget* parent,
                        SendByEmailChoices choices = {});

}  // namespace vb::mail::ui
