#include "document/ui/rtf_error_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/ui/document_texts.h"

namespace vb::document {

namespace {

enum TextNumber : int {
    kCaption = 37000,
    kMessage = 37001,
    kDontNotify = 37002,
    kOk = 37003,
    kCancel = 37004,
    kSubject = 37005,
    kCannotSend = 37006,
    kSupportAddress = 37007,
    kProductName = 37008,
};

}  // namespace

CRtfErrorDialog::CRtfErrorDialog(const foundation::TextTable& texts, QWidget* parent)
    : QDialog(parent),
      m_texts(texts),
      m_message(new QLabel(this)),
      m_details(new QPlainTextEdit(this)),
      m_dontNotify(new QCheckBox(documentText(m_texts, kDontNotify), this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setWindowTitle(documentText(m_texts, kCaption));
    setModal(true);
    m_message->setText(documentText(m_texts, kMessage));
    m_message->setWordWrap(true);
    m_details->setReadOnly(true);
    m_buttons->button(QDialogButtonBox::Ok)->setText(documentText(m_texts, kOk));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(documentText(m_texts, kCancel));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_details);
    layout->addWidget(m_dontNotify);
    layout->addWidget(m_buttons);
}

QString CRtfErrorDialog::reportBody(const Error& error) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Number=") + QString::number(error.code) + crlf + crlf + QStringLiteral("Description=") +
           QString::fromStdString(error.message) + crlf + crlf + QStringLiteral("Source=") +
           QString::fromStdString(error.source) + crlf;
}

QUrl CRtfErrorDialog::reportMail(const Error& error, const QString& address) const {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    const QByteArray query = "subject=" + QUrl::toPercentEncoding(documentText(m_texts, kSubject)) +
                             "&body=" + QUrl::toPercentEncoding(reportBody(error));
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

bool CRtfErrorDialog::Report(const Error& error) {
    m_details->setPlainText(reportBody(error));
    m_dontNotify->setChecked(false);
    if (exec() != QDialog::Accepted) return true;
    sendReport(error);
    return !m_dontNotify->isChecked();
}

void CRtfErrorDialog::sendReport(const Error& error) {
    if (m_openUrl(reportMail(error, documentText(m_texts, kSupportAddress)))) return;
    QMessageBox::information(parentWidget(), documentText(m_texts, kProductName), documentText(m_texts, kCannotSend));
}

void CRtfErrorDialog::closeEvent(QCloseEvent* event) {
    if (!m_supportPage.isEmpty() && QFileInfo::exists(m_supportPage)) m_openUrl(QUrl::fromLocalFile(m_supportPage));
    QDialog::closeEvent(event);
}

}  // namespace vb::document
