#include "mail/ui/dispatch_mail_package.h"

#include "mail/mail_texts.h"
#include "package/dispatch.h"

namespace vb::mail::ui {

QString DispatchMailPackage::packageName() const { return QString::fromStdString(m_dispatch.Name()); }

QByteArray DispatchMailPackage::resumeRtf(QString* error) const {
    if (m_dispatch.Resume().empty()) *error = m_uiText(kTextEmptyDocument);
    return QByteArray::fromStdString(m_dispatch.Resume());
}

QStringList DispatchMailPackage::letterCompanies() const {
    QStringList names;
    if (m_dispatch.DispatchType() != package::kDatabaseCompanies) return names;
    for (const package::Target& target : m_dispatch.Companies()) names << QString::fromStdString(target.name);
    return names;
}

QByteArray DispatchMailPackage::coverRtf(int company, QString* error) const {
    isis::Mfn mfn = m_dispatch.CurrentMfn();
    if (m_dispatch.DispatchType() == package::kDatabaseCompanies) {
        // Never the letter with its placeholders: it needs a company.
        const auto& targets = m_dispatch.Companies();
        if (company < 0 || company >= static_cast<int>(targets.size())) {
            *error = m_uiText(kTextNoCompany);
            return {};
        }
        mfn = targets[static_cast<std::size_t>(company)].mfn;
    }
    Result<std::string> letter = m_dispatch.CoverFor(mfn);
    if (!letter) {
        *error = QString::fromStdString(letter.message());
        return {};
    }
    if (letter->empty()) *error = m_uiText(kTextEmptyDocument);
    return QByteArray::fromStdString(*letter);
}

}  // namespace vb::mail::ui
