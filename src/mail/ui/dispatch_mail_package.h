// The open presentation package (CDispatch) as sending by e-mail sees it:
// its documents as they are at the moment of asking, and for a package of
// database companies the letter merged for one of its targets.
#pragma once

#include "help/ui/texts.h"
#include "mail/ui/mail_package.h"

namespace vb::package {
class CDispatch;
}

namespace vb::mail::ui {

class DispatchMailPackage final : public MailPackage {
public:
    // dispatch outlives this object.
    DispatchMailPackage(help::UiTexts uiText, package::CDispatch& dispatch) : m_uiText(uiText), m_dispatch(dispatch) {}

    QString packageName() const override;
    QByteArray resumeRtf(QString* error) const override;
    QStringList letterCompanies() const override;
    QByteArray coverRtf(int company, QString* error) const override;

private:
    help::UiTexts m_uiText;
    package::CDispatch& m_dispatch;
};

}  // namespace vb::mail::ui
