#include "mail_shots.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

#include "app/g_app.h"
#include "app/ui/command_catalog.h"
#include "app/ui/main_window.h"
#include "app/ui/preferences_dialog.h"
#include "app/ui/shell.h"
#include "help/ui/texts.h"
#include "mail/mail_texts.h"
#include "mail/ui/email_flow.h"
#include "mail/ui/email_progress.h"
#include "mail/ui/email_type.h"
#include "mail/ui/mail_package.h"
#include "shot.h"

namespace vbshots {
namespace {

using namespace vb::mail::ui;

QByteArray rtf(const char* body) {
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Georgia;}}\\f0\\fs22 ") + body + "}";
}

// A want-ad package of a sample job seeker.
class SamplePackage final : public MailPackage {
public:
    QString packageName() const override { return QStringLiteral("Northwind Analyst"); }
    QByteArray resumeRtf(QString*) const override {
        return rtf("{\\f1\\fs36\\b Jane Doe}\\par 12 Harbour Street, Springfield \\u8226? jane.doe@example.org\\par\\par"
                   "{\\b PROFILE}\\par Data analyst with six years of experience in retail forecasting.\\par\\par"
                   "{\\b EXPERIENCE}\\par {\\b Senior Analyst}, Contoso Retail, 2021\\u8211?2026\\par "
                   "Cut forecast error by 18% across 240 stores.\\par");
    }
    QStringList letterCompanies() const override { return {}; }
    QByteArray coverRtf(int, QString*) const override {
        return rtf("Jane Doe\\par 12 Harbour Street, Springfield\\par\\par December 13, 2026\\par\\par "
                   "Ms. Laura Chen\\par Northwind Traders\\par 400 Market Street, Springfield\\par\\par "
                   "Dear Ms. Chen:\\par\\par I am writing to apply for the position of {\\b Data Analyst} "
                   "advertised on your website (reference NW-2291). In six years at Contoso Retail I built the "
                   "forecasting models that cut stock-outs by a fifth, and I would like to bring the same care "
                   "to your planning team.\\par\\par Sincerely,\\par\\par Jane Doe\\par");
    }
};

CEmailView* compose(const vb::help::UiTexts& uiText, const SamplePackage& package, int form) {
    SendByEmailChoices choices;
    choices.chooseForm = [form] { return form; };
    CEmailView* view = sendByEmail(uiText, package, {}, QStringLiteral("Jane Doe"),
                                   QStringLiteral("jane.doe@example.org"), nullptr, choices);
    if (view) view->resize(820, 640);
    return view;
}

}  // namespace

bool shootMail(const vb::help::UiTexts& uiText, vb::app::GApp& app, vb::app::ui::CShell& shell, const QDir& dir) {
    bool ok = true;
    {
        CEmailType type(uiText);
        ok = saveShot(type, dir, QStringLiteral("mail-type.png")) && ok;
    }
    static const SamplePackage package;
    if (CEmailView* view = compose(uiText, package, 3)) {
        view->toField()->setText(QStringLiteral("careers@northwind.example"));
        ok = saveShot(*view, dir, QStringLiteral("mail-compose.png")) && ok;
        delete view;
    }
    if (CEmailView* view = compose(uiText, package, 5)) {
        ok = saveShot(*view, dir, QStringLiteral("mail-compose-attachments.png")) && ok;
        view->showMessage = [](const QString&, const QString&) {};
        view->fromField()->clear();
        view->subjectField()->clear();
        view->checkFields();
        ok = saveShot(*view, dir, QStringLiteral("mail-compose-checks.png")) && ok;
        delete view;
    }
    {
        CEmailProgress progress(uiText);
        progress.setPercent(40);
        progress.finish(uiText(vb::mail::kTextSent));
        ok = saveShot(progress, dir, QStringLiteral("mail-progress.png")) && ok;
    }

    auto& settings = app.settings();
    settings.SetText("sSmtpHost", "smtp.example.org");
    settings.SetNumber("ordSmtpPort", 587);
    settings.SetText("sSmtpUser", "jane.doe@example.org");
    shell.preferencesShown = [&dir, &ok](vb::app::ui::CPreferences& preferences) {
        preferences.show();
        QTabWidget* tabs = preferences.tabs();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->findChild<QLineEdit*>(QStringLiteral("txtSmtpHost"))) tabs->setCurrentIndex(tab);
        }
        ok = saveShot(preferences, dir, QStringLiteral("mail-relay_settings.png")) && ok;
    };
    shell.window()->action(vb::app::ui::Command::Preferences)->trigger();
    shell.preferencesShown = nullptr;
    settings.SetText("sSmtpHost", "");
    settings.SetText("sSmtpUser", "");
    return ok;
}

}  // namespace vbshots
