// The main window's Send command: nothing without an open package; with one,
// the compose window for it, with the sender of the career information, the
// recipient placeholder and the mail server of the settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "app/ui/command_catalog.h"
#include "app/ui/main_window.h"
#include "mail/ui/email_flow.h"
#include "mail/ui/mail_package.h"
#include "app/ui/package_views.h"
#include "editing/ui/rich_text_editor.h"
#include "package/package_store.h"
#include "shell_fixture.h"

namespace vb::app::ui {
namespace {

// A package of fixed test data: a name, a résumé and a cover letter as small RTF texts carrying
// marker words, and no letter companies.
class OnePackage final : public mail::ui::MailPackage {
public:
    QString packageName() const override { return QStringLiteral("Acme sales"); }
    QByteArray resumeRtf(QString*) const override { return "{\\rtf1 RESUME-TEXT\\par}"; }
    QStringList letterCompanies() const override { return {}; }
    QByteArray coverRtf(int, QString*) const override { return "{\\rtf1 COVER-TEXT\\par}"; }
};

using ShellMailTest = ShellFixture;

TEST_F(ShellMailTest, SendOpensTheComposeWindowOfTheOpenPackage) {
    ASSERT_TRUE(start(""));
    int asked = 0;
    // The hook lets the test replace the form chooser; counting its calls shows whether sending
    // got as far as asking for a form.
    shell->mailChoices = [&asked](mail::ui::SendByEmailChoices& choices) {
        // The comma operator counts the call and then returns form 3.
        choices.chooseForm = [&asked] { return ++asked, 3; };
    };
    // With no package, sendByEmail returns null before the form is asked for.
    EXPECT_EQ(shell->sendByEmail(), nullptr) << "no package open";
    EXPECT_EQ(asked, 0);

    OnePackage package;
    shell->setMailPackage(&package);
    // The view rules show the command with an open package; here it is shown by hand.
    QAction* send = shell->window()->action(Command::SendMail);
    // Made visible and enabled by hand, since the view rules do so only with a package view open.
    send->setVisible(true);
    send->setEnabled(true);
    send->trigger();
    EXPECT_EQ(asked, 1);
    auto* view = shell->window()->findChild<mail::ui::CEmailView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Send Presentation Package by email - Acme sales"));
    EXPECT_EQ(view->toField()->text(), QStringLiteral("[Enter the recipient's email here]"));
    // With form 3 chosen, the attachments field lists the résumé only.
    EXPECT_EQ(view->attachmentsField()->text(), QStringLiteral("Resume"));
    EXPECT_TRUE(view->isVisible());
    // The view is destroyed and the package pointer cleared before the stack package goes, so the
    // shell keeps no pointer to it.
    delete view;
    shell->setMailPackage(nullptr);
}

TEST_F(ShellMailTest, SendTakesTheOpenPackage) {
    package::PackageData data;
    data.name = "Globex";
    data.kind = package::kWantAd;
    data.createDate = "20261213";
    data.resume = "{\\rtf1 RESUME-TEXT\\par}";
    data.cover = "{\\rtf1 COVER-TEXT for Globex\\par}";
    data.facts.companyName = "Globex";
    // Saved under root()/d before the start, so the shell finds it and OpenDispatch can open it by
    // name.
    ASSERT_TRUE(package::PackageStore(root() / "d").Save(data).ok());
    ASSERT_TRUE(start(""));
    // Form 4 here; the body must then carry the saved package's cover letter.
    shell->mailChoices = [](mail::ui::SendByEmailChoices& choices) { choices.chooseForm = [] { return 4; }; };
    ASSERT_TRUE(shell->packageViews()->OpenDispatch(QStringLiteral("Globex")));
    // The test takes ownership of the returned view.
    std::unique_ptr<mail::ui::CEmailView> view(shell->sendByEmail());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Send Presentation Package by email - Globex"));
    EXPECT_NE(view->body()->plainText().indexOf(QStringLiteral("COVER-TEXT for Globex")), -1);
}

}  // namespace
}  // namespace vb::app::ui
