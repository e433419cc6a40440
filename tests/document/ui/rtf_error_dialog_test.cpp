// The design-error dialog: its texts, what OK, Cancel and the close box do,
// and the message it composes in the user's mail client.
#include "document/ui/rtf_error_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>
#include <functional>

#include "document/rtf_driver.h"
#include "support/test_support.h"

namespace vb::document {
namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "document_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

const Error kError = designError(kObjectErrorBase + 6, "CRtfDriver.docWalkerSyntax", "margin isn't a valid keyword.");

class RtfErrorDialogTest : public ::testing::Test {
protected:
    RtfErrorDialogTest() {
        dialog.setUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return mailClientAvailable;
        });
    }

    // Runs `answer` once the dialog is shown modally.
    void whenShown(std::function<void()> answer) { QTimer::singleShot(0, &dialog, std::move(answer)); }
    void press(QDialogButtonBox::StandardButton which) {
        dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }
    void tick() { dialog.findChild<QCheckBox*>()->setChecked(true); }

    QApplication& application = app();  // before any widget
    const foundation::StringTable texts = *foundation::StringTable::FromResource();
    CRtfErrorDialog dialog{texts};
    std::vector<QUrl> opened;
    bool mailClientAvailable = true;
};

TEST_F(RtfErrorDialogTest, ShowsTheErrorAndWhatWouldBeSent) {
    QString shownDetails;
    whenShown([&] {
        shownDetails = dialog.findChild<QPlainTextEdit*>()->toPlainText();
        press(QDialogButtonBox::Cancel);
    });
    EXPECT_TRUE(dialog.Report(kError));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ooops!"));
    EXPECT_EQ(dialog.findChild<QCheckBox*>()->text(), QStringLiteral("Don't notify me again."));
    EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog.findChild<QLabel*>()->text().contains(QStringLiteral("résumé or cover letter")));
    EXPECT_EQ(shownDetails, QStringLiteral("Number=-2147221498\n\nDescription=margin isn't a valid keyword.\n\n"
                                           "Source=CRtfDriver.docWalkerSyntax\n"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(RtfErrorDialogTest, OkComposesTheReportInTheMailClient) {
    whenShown([&] { press(QDialogButtonBox::Ok); });
    EXPECT_TRUE(dialog.Report(kError));
    ASSERT_EQ(opened.size(), 1u);
    const QUrl& mail = opened.front();
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("support@quenmark.example"));
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("RTF Error Report"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Number=-2147221498\r\n\r\nDescription=margin isn't a valid keyword.\r\n\r\n"
                             "Source=CRtfDriver.docWalkerSyntax\r\n"));
    EXPECT_FALSE(mail.hasFragment());
}

TEST_F(RtfErrorDialogTest, TextThatLooksLikeQuerySyntaxStaysInTheBody) {
    const Error tricky = designError(5, "a&b=c", "x?y#z %41 + done");
    const QUrl mail = dialog.reportMail(tricky, QStringLiteral("support@quenmark.example"));
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), CRtfErrorDialog::reportBody(tricky));
    EXPECT_EQ(query.queryItems().size(), 2);
}

TEST_F(RtfErrorDialogTest, DontNotifyCountsOnlyWithOk) {
    whenShown([&] {
        tick();
        press(QDialogButtonBox::Ok);
    });
    EXPECT_FALSE(dialog.Report(kError));

    whenShown([&] {
        EXPECT_FALSE(dialog.findChild<QCheckBox*>()->isChecked());  // every report starts unticked
        tick();
        press(QDialogButtonBox::Cancel);
    });
    EXPECT_TRUE(dialog.Report(kError));
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RtfErrorDialogTest, WithoutAMailClientTheUserIsTold) {
    mailClientAvailable = false;
    QString told;
    whenShown([&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            told = box->windowTitle() + "|" + box->text();
            box->accept();
        });
        press(QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(dialog.Report(kError));
    EXPECT_EQ(told, QStringLiteral("Vitabrook|Unable to send your email. This function requires an e-mail program. Sorry."));
}

TEST_F(RtfErrorDialogTest, TheCloseBoxOpensTheSupportPageAndCountsAsCancel) {
    vb::test::TempDir help;
    vb::test::writeFile(help / "support.html", "<html></html>");
    dialog.setSupportPage(QString::fromStdString((help / "support.html").string()));
    whenShown([&] {
        tick();
        dialog.close();
    });
    EXPECT_TRUE(dialog.Report(kError));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl::fromLocalFile(QString::fromStdString((help / "support.html").string())));
}

TEST_F(RtfErrorDialogTest, TheDriverStopsReportingOnceTheUserSaysSo) {
    CRtfDriver driver;
    driver.SetErrorReport(&dialog);
    int shown = 0;
    std::function<void()> answer = [&] {
        ++shown;
        tick();
        press(QDialogButtonBox::Ok);
    };
    whenShown(answer);
    driver.ParseFromMemmory("not a design");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(driver.Errors().size(), 4u);
    EXPECT_FALSE(driver.NotifyError());
}

}  // namespace
}  // namespace vb::document
