#include "mail/ui/mail_sender.h"

#include <QPointer>

namespace vb::mail::ui {

MailSender::MailSender(QObject* parent) : QObject(parent) {}

MailSender::~MailSender() {
    if (!m_thread) return;
    m_cancel = true;
    m_thread->wait();
}

bool MailSender::send(const Relay& relay, const std::string& sender, const std::string& recipient, std::string message) {
    if (m_thread) return false;
    m_cancel = false;
    m_thread.reset(QThread::create([this, relay, sender, recipient, message = std::move(message)] {
        int last = -1;
        const SendOutcome outcome = submitMessage(relay, sender, recipient, message, [this, &last](int percent) {
            if (percent != last) {
                last = percent;
                QMetaObject::invokeMethod(this, [this, percent] { emit progress(percent); }, Qt::QueuedConnection);
            }
            return !m_cancel;
        });
        QMetaObject::invokeMethod(this, [this, outcome] {
            m_thread->wait();
            m_thread.reset();
            emit finished(outcome);
        }, Qt::QueuedConnection);
    }));
    m_thread->start();
    return true;
}

}  // namespace vb::mail::ui
