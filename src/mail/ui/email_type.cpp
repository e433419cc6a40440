#include "mail/ui/email_type.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "mail/mail_texts.h"
#include "mail/ui/email_forms.h"

namespace vb::mail::ui {

CEmailType::CEmailType(help::UiTexts uiText, QWidget* parent) : QDialog(parent), m_forms(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("CEmailType"));
    setWindowTitle(uiText(kTextTypeCaption));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(uiText(kTextTypePrompt), this);
    QFont bold = prompt->font();
    bold.setBold(true);
    prompt->setFont(bold);
    layout->addWidget(prompt);
    const QStringList texts = uiText(kTextForms).split(u'#');
    for (int i = 0; i < texts.size(); ++i) {
        auto* option = new QRadioButton(texts[i], this);
        option->setObjectName(QStringLiteral("optForm%1").arg(i + 1));
        m_forms->addButton(option, i + 1);
        layout->addWidget(option);
    }
    choose(static_cast<int>(kDefaultForm));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(uiText(kTextOk), QDialogButtonBox::AcceptRole)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

int CEmailType::chosenForm() const { return m_forms->checkedId(); }

void CEmailType::choose(int form) {
    if (auto* option = m_forms->button(form)) option->setChecked(true);
}

int getEmailType(help::UiTexts uiText, QWidget* parent) {
    CEmailType dialog(uiText, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenForm() : 0;
}

}  // namespace vb::mail::ui
