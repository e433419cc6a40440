// A package held in memory for the mail window tests: its documents can be
// changed or made unreadable between the steps of a test, and a letter of
// several companies is merged by replacing "[@company_name]".
#pragma once

#include "mail/ui/mail_package.h"

namespace vb::mail::ui {

inline QByteArray rtfDocument(const QString& text) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + text.toUtf8() + "\\par}";
}

class MemoryPackage final : public MailPackage {
public:
    QString name = QStringLiteral("Acme application");
    QByteArray resume = rtfDocument(QStringLiteral("{\\b RESUME-TEXT} of Jane Doe"));
    QByteArray cover = rtfDocument(QStringLiteral("COVER-TEXT for [@company_name]"));
    QStringList companies;   // several: the letter is merged per company
    QString resumeError;     // set: the résumé cannot be had
    mutable int lastCompany = -2;

    QString packageName() const override { return name; }
    QByteArray resumeRtf(QString* error) const override {
        *error = resumeError;
        return resumeError.isEmpty() ? resume : QByteArray();
    }
    QStringList letterCompanies() const override { return companies; }
    QByteArray coverRtf(int company, QString*) const override {
        lastCompany = company;
        QByteArray letter = cover;
        if (company >= 0) letter.replace("[@company_name]", companies[company].toUtf8());
        return letter;
    }
};

}  // namespace vb::mail::ui
