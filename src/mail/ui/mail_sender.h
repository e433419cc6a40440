// Sends one finished message on a worker thread so the window stays
// responsive: progress and the outcome arrive as signals on the thread that
// owns the sender. cancel() stops the transfer at the next progress step;
// destroying the sender cancels and waits for the thread.
#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

#include "mail/smtp_submission.h"

namespace vb::mail::ui {

class MailSender : public QObject {
    Q_OBJECT
public:
    explicit MailSender(QObject* parent = nullptr);
    ~MailSender() override;

    // Starts sending; false when a message is on its way already.
    bool send(const Relay& relay, const std::string& sender, const std::string& recipient, std::string message);
    void cancel() { m_cancel = true; }
    bool busy() const { return m_thread != nullptr; }

signals:
    void progress(int percent);
    void finished(const vb::mail::SendOutcome& outcome);

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancel = false;
};

}  // namespace vb::mail::ui
