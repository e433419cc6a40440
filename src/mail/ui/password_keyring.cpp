#include "mail/ui/password_keyring.h"

#include <qt6keychain/keychain.h>

namespace vb::mail::ui {
namespace {

template <class Job>
Job* newJob(const QString& service, const QString& key, QObject* parent) {
    auto* job = new Job(service, parent);
    job->setAutoDelete(true);
    // Never a plain file when no keyring answers.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

}  // namespace

PasswordKeyring::PasswordKeyring(QObject* parent) : QObject(parent), m_service(QStringLiteral("Vitabrook")) {}

QString PasswordKeyring::keyFor(const QString& host, const QString& user) {
    return QStringLiteral("smtp:%1@%2").arg(user.trimmed(), host.trimmed().toLower());
}

void PasswordKeyring::store(const QString& key, const QString& password, Done done) {
    auto* job = newJob<QKeychain::WritePasswordJob>(m_service, key, this);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* finished) {
        done(finished->error() == QKeychain::NoError, finished->errorString());
    });
    job->start();
}

void PasswordKeyring::remove(const QString& key, Done done) {
    auto* job = newJob<QKeychain::DeletePasswordJob>(m_service, key, this);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* finished) {
        const bool absent = finished->error() == QKeychain::EntryNotFound;
        done(finished->error() == QKeychain::NoError || absent, finished->errorString());
    });
    job->start();
}

void PasswordKeyring::read(const QString& key, std::function<void(std::optional<QString>, const QString&)> done) {
    auto* job = newJob<QKeychain::ReadPasswordJob>(m_service, key, this);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* finished) {
        auto* reader = static_cast<QKeychain::ReadPasswordJob*>(finished);
        if (reader->error() == QKeychain::NoError) done(reader->textData(), QString());
        else done(std::nullopt, reader->errorString());
    });
    job->start();
}

}  // namespace vb::mail::ui
