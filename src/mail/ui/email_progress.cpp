#include "mail/ui/email_progress.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "mail/mail_texts.h"

namespace vb::mail::ui {

CEmailProgress::CEmailProgress(help::UiTexts uiText, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CEmailProgress"));
    setWindowTitle(uiText(kTextSending));
    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(uiText(kTextTrying), this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    m_status->setMinimumWidth(380);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    auto* buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(uiText(kTextCancel), QDialogButtonBox::RejectRole);
    m_close = buttons->addButton(uiText(kTextClose), QDialogButtonBox::AcceptRole);
    m_close->setEnabled(false);
    layout->addWidget(m_status);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_cancel->setEnabled(false);
        emit cancelRequested();
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

void CEmailProgress::setPercent(int percent) { m_bar->setValue(percent); }

void CEmailProgress::finish(const QString& text) {
    m_bar->setValue(100);
    m_status->setText(text);
    m_cancel->hide();
    m_close->setEnabled(true);
    m_close->setDefault(true);
    m_close->setFocus();
}

QString CEmailProgress::status() const { return m_status->text(); }
int CEmailProgress::percent() const { return m_bar->value(); }

}  // namespace vb::mail::ui
