// The mail server password in the desktop's keyring (the Secret Service on
// Linux, the credential store on Windows and macOS) through QtKeychain. The
// password never goes to the settings file or a log; without a keyring the
// program does not keep it at all and asks for it each time it sends.
// Jobs run asynchronously; each answer arrives once, on the caller's thread.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace vb::mail::ui {

class PasswordKeyring : public QObject {
    Q_OBJECT
public:
    explicit PasswordKeyring(QObject* parent = nullptr);

    // The keyring entry of a mail account.
    static QString keyFor(const QString& host, const QString& user);

    // ok, or false with the keyring's message.
    using Done = std::function<void(bool ok, const QString& error)>;
    void store(const QString& key, const QString& password, Done done);
    void remove(const QString& key, Done done);
    // The password, or nothing (not stored, or no keyring) with the message.
    void read(const QString& key, std::function<void(std::optional<QString>, const QString& error)> done);

private:
    QString m_service;
};

}  // namespace vb::mail::ui
