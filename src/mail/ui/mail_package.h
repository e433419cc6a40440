// What sending by e-mail needs of the open presentation package, read at
// the moment it is needed: the documents as they are then (a letter edited
// after the compose window opened goes out edited), and for a package
// addressed to several companies the letter of the company the user picks.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vb::mail::ui {

class MailPackage {
public:
    virtual ~MailPackage() = default;
    virtual QString packageName() const = 0;
    // The résumé as RTF; empty with error set when it cannot be had.
    virtual QByteArray resumeRtf(QString* error) const = 0;
    // The companies a letter can be addressed to when the letter is merged
    // per company (a package of database companies); empty otherwise.
    virtual QStringList letterCompanies() const = 0;
    // The cover letter as RTF, merged for letterCompanies()[company] when
    // there are such companies (company is ignored otherwise); empty with
    // error set when it cannot be made.
    virtual QByteArray coverRtf(int company, QString* error) const = 0;
};

}  // namespace vb::mail::ui
