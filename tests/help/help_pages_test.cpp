#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include "help/ui/help_browser.h"
#include "help/ui/help_files.h"
#include "support/test_support.h"
#include "support/program_texts.h"

namespace vb::help {
namespace {

QString readPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Help pages written into a fresh help folder, and the links between them.
class HelpPagesTest : public ::testing::Test {
protected:
    HelpPagesTest() : folder(QString::fromStdString((dir.path() / "help").string())) {
        WriteHelpScriptLibrary(folder);
        WriteHelpPages(folder);
    }

    // Relative links of a page as paths of the help folder (with any "#anchor").
    QStringList linksOf(const QString& page) const {
        QStringList links;
        static const QRegularExpression href(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
        const QString base = QFileInfo(page).path();
        for (const auto& match : href.globalMatch(readPage(QDir(folder).filePath(page)))) {
            const QString target = match.captured(1);
            if (target.contains(u':')) continue;  // outside addresses
            const qsizetype hash = target.indexOf(u'#');
            const QString file = hash == 0 ? page : QDir::cleanPath(QDir(base).filePath(target.left(hash < 0 ? target.size() : hash)));
            links << (hash < 0 ? file : file + target.mid(hash));
        }
        return links;
    }

    bool hasAnchor(const QString& page, const QString& anchor) const {
        const QString text = readPage(QDir(folder).filePath(page));
        return text.contains(QStringLiteral("name=\"%1\"").arg(anchor)) ||
               text.contains(QStringLiteral("id=\"%1\"").arg(anchor));
    }

    test::TempDir dir;
    QString folder;
};

TEST_F(HelpPagesTest, EveryPageAHelpButtonOpensIsWrittenWithTheProgramName) {
    for (std::string_view name : kHelpPageNames) {
        const QString page = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        const QString text = readPage(QDir(folder).filePath(page));
        ASSERT_FALSE(text.isEmpty()) << "missing help page " << name;
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << name;
        EXPECT_TRUE(text.contains(QStringLiteral("Vitabrook"))) << name;
        EXPECT_FALSE(text.contains(QStringLiteral("$<AppName>"))) << name;
    }
}

TEST_F(HelpPagesTest, EveryLinkLeadsToAPageAndAnchorThatExist) {
    QStringList pages;
    for (const QString& entry : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files)) pages << entry;
    for (const QString& entry : QDir(folder + QStringLiteral("/NewCorrespondence")).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        pages << QStringLiteral("NewCorrespondence/") + entry;
    }
    ASSERT_GE(pages.size(), static_cast<qsizetype>(std::size(kHelpPageNames)));
    for (const QString& page : pages) {
        for (const QString& link : linksOf(page)) {
            const QString file = link.section(u'#', 0, 0);
            EXPECT_TRUE(QFile::exists(QDir(folder).filePath(file))) << page.toStdString() << " -> " << link.toStdString();
            if (link.contains(u'#')) {
                EXPECT_TRUE(hasAnchor(file, link.section(u'#', 1))) << page.toStdString() << " -> " << link.toStdString();
            }
        }
    }
}

TEST_F(HelpPagesTest, EveryPageIsReachableFromTheContents) {
    QSet<QString> reached{QStringLiteral("index.html")};
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        for (const QString& link : linksOf(page)) {
            const QString file = link.section(u'#', 0, 0);
            if (file.endsWith(u".html") && !reached.contains(file)) {
                reached.insert(file);
                queue << file;
            }
        }
    }
    for (std::string_view name : kHelpPageNames) {
        EXPECT_TRUE(reached.contains(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))))
            << name << " cannot be reached from Help > Contents";
    }
}

// Where HelpPageOpener sends pages, with and without a web browser.
class HelpOpenerTest : public ::testing::Test {
protected:
    HelpPageOpener opener{vb::test::programTexts(), QStringLiteral("/data/help"), [this] { return browserInstalled; },
                          [this](const QUrl& url) {
                              desktop << url.toString();
                              return desktopTakesIt;
                          }};
    bool browserInstalled = true;
    bool desktopTakesIt = true;
    QStringList desktop;
};

TEST_F(HelpOpenerTest, PagesGoToTheBrowserWhenThereIsOne) {
    opener.openPage(QStringLiteral("Glossary.html#design"));
    EXPECT_EQ(desktop, QStringList{"file:///data/help/Glossary.html#design"});
    EXPECT_EQ(opener.ownWindow(), nullptr);
}

TEST_F(HelpOpenerTest, WithoutABrowserTheOwnWindowShowsThePage) {
    struct Case {
        bool browser;
        bool desktopAccepts;
        int desktopCalls;
    };
    // No browser registered; or one registered that the desktop fails to start.
    for (const Case c : {Case{false, true, 0}, Case{true, false, 1}}) {
        test::TempDir dir;
        const QString folder = QString::fromStdString(dir.path().string());
        WriteHelpPages(folder);
        HelpPageOpener own(
            vb::test::programTexts(), folder, [&] { return c.browser; },
            [&](const QUrl& url) {
                desktop << url.toString();
                return c.desktopAccepts;
            });
        desktop.clear();
        own.openPage(QStringLiteral("CPrint.html"));
        EXPECT_EQ(desktop.size(), c.desktopCalls);
        ASSERT_NE(own.ownWindow(), nullptr);
        EXPECT_TRUE(own.ownWindow()->isVisible());
        EXPECT_EQ(own.ownWindow()->view()->source(), QUrl::fromLocalFile(folder + "/CPrint.html"));
        EXPECT_TRUE(own.ownWindow()->view()->toPlainText().contains("Copies"));
        EXPECT_EQ(own.ownWindow()->windowTitle(), "Printing - Vitabrook Help");

        // A second page reuses the window.
        CHelpBrowser* window = own.ownWindow();
        own.openPage(QStringLiteral("index.html"));
        EXPECT_EQ(own.ownWindow(), window);
        EXPECT_TRUE(window->view()->isBackwardAvailable());
    }
}

TEST_F(HelpOpenerTest, OutsideAddressesAlwaysGoToTheDesktop) {
    browserInstalled = false;
    opener.openUrl(QUrl(QStringLiteral("https://www.example.com/")));
    EXPECT_EQ(desktop, QStringList{"https://www.example.com/"});
    EXPECT_EQ(opener.ownWindow(), nullptr);
}

}  // namespace
}  // namespace vb::help
