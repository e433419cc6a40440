#include "app/ui/main_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QStatusBar>
#include <QAbstractButton>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/ui/command_catalog.h"
#include "app/ui/document_commands.h"
#include "app/ui/list_bar.h"
#include "app/ui/page_document.h"
#include "app/ui/window_geometry.h"
#include "editing/ui/rich_text_editor.h"
#include "help/ui/texts.h"
#include "support/program_texts.h"
#include "window_parts.h"

namespace vb::app::ui {
namespace {

using C = Command;

// The link numbers of a document, in order.
std::vector<int> linksOf(const QTextDocument& document) {
    std::vector<int> links;
    QString last;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (!href.isEmpty() && href != last) links.push_back(editing::RichTextEditor::linkNumber(href));
            last = href;
        }
    }
    return links;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShellEnvironment environment;
        environment.helpFolder = QStringLiteral("/data/help");
        environment.sounds = false;
        window = std::make_unique<FMain>(vb::test::programTexts(), environment);
        QObject::connect(window.get(), &FMain::openExternal, [this](const QString& url) { opened << url; });
        window->setUp();
        window->resize(1000, 700);
        window->show();
        window->showStartPage();
    }
    QString shownText() const { return documentOf(*window)->plainText(); }

    std::unique_ptr<FMain> window;
    QStringList opened;
};

TEST_F(MainWindowTest, EditionWithoutCompaniesOrGuide) {
    EXPECT_EQ(listBarOf(*window)->groupKeys(), (QStringList{"start_here", "dispatch", "personal_info"}));
    EXPECT_EQ(listBarOf(*window)->itemKeys("start_here"), (QStringList{"get_started", "help"}));
    EXPECT_EQ(listBarOf(*window)->itemKeys("dispatch"),
              (QStringList{"single_company", "cover_letter", "resume", "labels", "display_dispatch_info"}));
    EXPECT_EQ(listBarOf(*window)->itemCaption("single_company"), "Company");
    EXPECT_FALSE(window->action(C::Guide)->isVisible());
}

TEST_F(MainWindowTest, FullEditionKeepsEveryGroup) {
    ShellEnvironment environment;
    environment.hasCompanyDatabase = true;
    environment.hasGuide = true;
    FMain full(vb::test::programTexts(), environment);
    full.setUp();
    EXPECT_EQ(full.viewState(), kBrowseCompanies);  // the machine starts in state 1
    EXPECT_EQ(listBarOf(full)->groupKeys(), (QStringList{"start_here", "companies", "dispatch", "personal_info"}));
    EXPECT_EQ(listBarOf(full)->itemKeys("start_here"), (QStringList{"get_started", "help", "guide"}));
    EXPECT_EQ(listBarOf(full)->itemKeys("dispatch").front(), "selection");
    EXPECT_EQ(listBarOf(full)->itemCaption("guide"), "Job Seeker's Guide");
}

TEST_F(MainWindowTest, StartPageShowsItsLinks) {
    EXPECT_EQ(window->viewState(), kStartPage);
    EXPECT_EQ(titleOf(*window)->text(), "Get Started Now!  ~ ");
    EXPECT_TRUE(shownText().contains("Welcome to Vitabrook"));
    EXPECT_EQ(linksOf(*documentOf(*window)->document()), (std::vector<int>{4, 11, 5, 7, 19, 20, 21}));
    EXPECT_EQ(documentOf(*window)->view()->item()->textInteractionFlags(), Qt::TextBrowserInteraction);  // read-only
}

TEST_F(MainWindowTest, PackageViewsWithoutAPackageShowTheNoPackagePage) {
    struct Row {
        const char* key;
        int state;
        const char* text;
    };
    const Row rows[] = {
        {"single_company", kSingleCompany, "No open Presentation Package"},
        {"cover_letter", kCoverLetter, "No open Presentation Package"},
        {"resume", kResume, "No open Presentation Package"},
        {"display_dispatch_info", kPackageReport, "No open Presentation Package"},
        {"display_personal_info", kCareerReport, "No Career Information"},
        {"get_started", kStartPage, "Welcome to Vitabrook"},
    };
    for (const Row& r : rows) {
        listBarOf(*window)->clickItem(r.key);
        EXPECT_EQ(window->viewState(), r.state) << r.key;
        EXPECT_TRUE(shownText().contains(r.text)) << r.key;
        EXPECT_EQ(titleOf(*window)->text(), listBarOf(*window)->itemCaption(r.key) + "  ~ ") << r.key;
        EXPECT_TRUE(documentOf(*window)->isVisible()) << r.key;
    }
    listBarOf(*window)->clickItem("resume");
    EXPECT_EQ(linksOf(*documentOf(*window)->document()), (std::vector<int>{9, 10, 5, 7}));
    listBarOf(*window)->clickItem("display_personal_info");
    EXPECT_EQ(linksOf(*documentOf(*window)->document()), (std::vector<int>{4, 17}));
    EXPECT_TRUE(window->findChild<QToolBar*>("tlbPersonalInfo")->isVisible());

    listBarOf(*window)->clickItem("labels");
    EXPECT_EQ(window->viewState(), kLabels);
    EXPECT_FALSE(documentOf(*window)->isVisible());
    EXPECT_TRUE(window->findChild<QWidget*>("picLabelContainer")->isVisible());
    EXPECT_FALSE(zoomBoxOf(*window)->isEnabled());
}

TEST_F(MainWindowTest, TheSwitchingStateRebuildsNothing) {
    listBarOf(*window)->clickItem("resume");
    const QString shown = shownText();
    const bool insertVisible = menuOf(*window, 3)->menuAction()->isVisible();
    window->views().setState(kSwitchingPackage);
    EXPECT_EQ(shownText(), shown);
    EXPECT_EQ(menuOf(*window, 3)->menuAction()->isVisible(), insertVisible);
    EXPECT_TRUE(window->findChild<QToolBar*>("tlbEdit")->isVisible());
}

TEST_F(MainWindowTest, HelpItemAndMenuOpenHelpPages) {
    listBarOf(*window)->clickItem("help");
    EXPECT_EQ(window->viewState(), kStartPage);
    window->action(C::HowTo)->trigger();
    window->action(C::Troubleshooting)->trigger();
    EXPECT_EQ(opened, (QStringList{"file:///data/help/index.html", "file:///data/help/howto.html",
                                   "file:///data/help/support.html"}));
}

TEST_F(MainWindowTest, PageLinksRunTheirActions) {
    window->runLink(1);
    EXPECT_EQ(window->viewState(), kCheckItOut);
    EXPECT_EQ(titleOf(*window)->text(), "Check it Out");
    EXPECT_TRUE(shownText().contains("Welcome to Vitabrook"));
    window->runLink(12);
    EXPECT_EQ(window->viewState(), kSamples);
    EXPECT_EQ(titleOf(*window)->text(), "Samples  ~ ");
    EXPECT_FALSE(documentOf(*window)->isVisible());
    window->runLink(2);
    EXPECT_EQ(window->viewState(), kStartPage);
    window->runLink(11);
    window->runLink(17);
    window->runLink(19);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], "file:///data/help/Glossary.html#presentation_package");
    EXPECT_EQ(opened[1], "file:///data/help/Glossary.html#personal_information");
    EXPECT_TRUE(opened[2].startsWith("https://"));
    int careerRequests = 0;
    QObject::connect(window.get(), &FMain::careerWizardRequested, [&careerRequests] { ++careerRequests; });
    window->runLink(4);
    window->action(C::BtnChangePersonalInfo)->trigger();
    EXPECT_EQ(careerRequests, 2);
    window->runLink(5);  // the new-package wizard is not in this version
    EXPECT_EQ(statusOf(*window)->text(), "This feature is not available in this version.");
    EXPECT_EQ(window->viewState(), kStartPage);
}

TEST_F(MainWindowTest, MenusComeFromTheStringTableAndFollowTheRules) {
    EXPECT_EQ(menuOf(*window, 0)->title(), "&File");
    EXPECT_EQ(menuOf(*window, 7)->title(), "&Help");
    EXPECT_EQ(window->action(C::Exit)->text(), "E&xit");
    EXPECT_EQ(window->action(C::Exit)->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(window->action(C::NewPackage)->text(), "&New presentation package...");
    // Start page: Insert, Format and Go to are hidden, Edit stays.
    EXPECT_TRUE(menuOf(*window, 1)->menuAction()->isVisible());
    EXPECT_FALSE(menuOf(*window, 3)->menuAction()->isVisible());
    EXPECT_FALSE(menuOf(*window, 5)->menuAction()->isVisible());
    listBarOf(*window)->clickItem("resume");
    EXPECT_TRUE(menuOf(*window, 3)->menuAction()->isVisible());
    EXPECT_FALSE(menuOf(*window, 5)->menuAction()->isVisible());
    EXPECT_TRUE(window->action(C::ViewCenteredPage)->isChecked());
    EXPECT_TRUE(window->findChild<QToolBar*>("tlbEdit")->isVisible());
}

TEST_F(MainWindowTest, CommandsOfLaterFeaturesStayDisabledWithATip) {
    ShellFacts facts;
    facts.careerInfoEntered = true;
    facts.packagesExist = true;
    window->setFacts(facts);
    for (Command c : {C::BtnSend}) {
        EXPECT_TRUE(window->action(c)->isVisible());
        EXPECT_FALSE(window->action(c)->isEnabled()) << static_cast<int>(c);
        // The command's name, then why it does nothing.
        const QString name =
            vb::test::programTexts()(commandInfo(c).text).remove(u'&').remove(QStringLiteral("...")).trimmed();
        EXPECT_EQ(window->action(c)->toolTip(), name + QStringLiteral(" \u2014 This feature is not available in this version."));
    }
    for (Command c : {C::Exit, C::Contents, C::About, C::GetStarted, C::Copy, C::Preferences}) {
        EXPECT_TRUE(window->action(c)->isEnabled()) << static_cast<int>(c);
    }
}

// How much a picture covers: the mean opacity of its pixels.
double opacity(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y));
    return image.isNull() ? 0 : sum / (image.width() * image.height() * 255.0);
}

// Every toolbar button shows a picture, and a disabled one looks disabled;
// the list bar shows its captions whole and its pictures in one size.
TEST_F(MainWindowTest, ToolbarsAndListBarShowWholeCaptionsAndPictures) {
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator() || !qobject_cast<QToolButton*>(bar->widgetForAction(action))) continue;
            EXPECT_FALSE(action->icon().isNull()) << bar->objectName().toStdString() << ": "
                                                  << action->text().toStdString();
            const QSize size = bar->iconSize();
            const double normal = opacity(action->icon().pixmap(size, QIcon::Normal).toImage());
            const double disabled = opacity(action->icon().pixmap(size, QIcon::Disabled).toImage());
            EXPECT_LT(disabled, normal * 0.5) << action->text().toStdString() << " looks enabled when disabled";
        }
    }
    ListBar* bar = listBarOf(*window);
    for (auto* header : bar->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_LE(header->fontMetrics().horizontalAdvance(header->text()) + 16, header->width())
            << header->text().toStdString() << " is cut";
    for (QListWidget* group : bar->findChildren<QListWidget*>()) {
        for (int row = 0; row < group->count(); ++row) {
            QListWidgetItem* item = group->item(row);
            EXPECT_EQ(item->icon().pixmap(group->iconSize()).size(), group->iconSize()) << item->text().toStdString();
            EXPECT_EQ(item->icon().pixmap(QSize(48, 48)).size(), group->iconSize()) << item->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, RecentPackagesInTheFileMenu) {
    ShellFacts facts;
    facts.recentPackages = {"Acme want ad", "Globex"};
    window->setFacts(facts);
    ASSERT_EQ(recentActionsOf(*window).size(), 2);
    EXPECT_EQ(recentActionsOf(*window)[0]->text(), "Acme want ad");
    EXPECT_EQ(recentActionsOf(*window)[1]->text(), "Globex");
    window->setFacts(ShellFacts{});
    EXPECT_TRUE(recentActionsOf(*window).isEmpty());
}

TEST_F(MainWindowTest, FindCompanyInList) {
    QStringList messages;
    window->inform = [&](const QString& text) { messages << text; };
    for (const char* name : {"Acme Tools", "Globex", "globe Trotters", "Initech"}) listBoxOf(*window)->addItem(name);
    EXPECT_TRUE(window->findInList("GLOB"));
    EXPECT_EQ(listBoxOf(*window)->currentRow(), 1);
    EXPECT_TRUE(window->findInList("globe t"));
    EXPECT_EQ(listBoxOf(*window)->currentRow(), 2);
    EXPECT_FALSE(window->findInList("Umbrella"));
    EXPECT_EQ(listBoxOf(*window)->currentRow(), 2);
    EXPECT_EQ(messages, QStringList{"Umbrella is not in this list."});
}

// A picture or a paste the document editor refuses is told, naming the
// file; nothing is told for what went in.
TEST_F(MainWindowTest, TheEditorsRefusalsAreTold) {
    QStringList messages;
    window->inform = [&](const QString& text) { messages << text; };
    editing::RichTextEditor& editor = *documentOf(*window);
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    const QString notAnImage = dir.filePath(QStringLiteral("notes.png"));
    QFile file(notAnImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain words");
    file.close();
    EXPECT_FALSE(editor.insertImageFile(missing));
    EXPECT_FALSE(editor.insertImageFile(notAnImage));
    auto* unknown = new QMimeData;
    unknown->setData(QStringLiteral("application/x-unknown"), "data");
    QApplication::clipboard()->setMimeData(unknown);
    editor.clipboardAction(editing::ClipboardAction::Paste);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    editor.clipboardAction(editing::ClipboardAction::Paste);
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("The image file %1 could not be opened.").arg(missing),
                           QStringLiteral("The file %1 is not an image this program can read.").arg(notAnImage),
                           QStringLiteral("The clipboard holds nothing that can be pasted here.")}));
    EXPECT_TRUE(editor.plainText().contains(QStringLiteral("pasted")));
}

TEST_F(MainWindowTest, StatusMessages) {
    window->Mensaje(8);
    EXPECT_EQ(statusOf(*window)->text(), "Saving data, please wait...");
    window->Mensaje(13);
    EXPECT_EQ(statusOf(*window)->text(), "Creating report, please wait...");
    window->Mensaje(0);
    EXPECT_TRUE(statusOf(*window)->text().isEmpty());
}

TEST_F(MainWindowTest, ZoomBoxDrivesTheEditor) {
    ZoomBox& box = *zoomBoxOf(*window);
    editing::RichTextEditor& editor = *documentOf(*window);
    EXPECT_EQ(box.currentText(), "100%");
    ASSERT_EQ(box.count(), 10);
    EXPECT_EQ(box.itemText(8), "Page width");
    EXPECT_EQ(box.itemText(9), "Full page");

    box.setCurrentIndex(box.findText("150%"));
    emit box.activated(box.currentIndex());
    EXPECT_EQ(editor.zoom(), 150);
    EXPECT_EQ(window->zoomPercent(), 150);
    listBarOf(*window)->clickItem("get_started");  // a new page keeps the zoom
    EXPECT_EQ(editor.zoom(), 150);

    emit box.activated(box.findText("Page width"));
    EXPECT_EQ(box.fit(), ZoomFit::PageWidth);
    const int fitted = editor.zoom();
    EXPECT_EQ(fitted, editor.fitWidthZoom());
    EXPECT_EQ(box.currentText(), QString::number(fitted) + "%");
    window->resize(1200, 700);
    QCoreApplication::processEvents();
    EXPECT_GT(editor.zoom(), fitted);  // fitting follows the window

    emit box.activated(box.findText("Full page"));
    EXPECT_EQ(box.fit(), ZoomFit::FullPage);
    EXPECT_EQ(editor.zoom(), editor.fitPageZoom());
    EXPECT_LT(editor.zoom(), editor.fitWidthZoom());  // a whole page is shorter than it is wide here

    emit box.activated(box.findText("75%"));
    EXPECT_EQ(box.fit(), ZoomFit::None);
    window->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.zoom(), 75);
}

TEST_F(MainWindowTest, TypedZoomIsTakenOnEnter) {
    ZoomBox& box = *zoomBoxOf(*window);
    QLineEdit& edit = *box.lineEdit();
    edit.setText("120");
    EXPECT_EQ(window->zoomPercent(), 100);  // not before Enter
    emit edit.returnPressed();
    EXPECT_EQ(window->zoomPercent(), 120);
    EXPECT_EQ(box.currentText(), "120%");
    edit.setText("abc");
    emit edit.returnPressed();
    EXPECT_EQ(window->zoomPercent(), 120) << "not a number: the zoom stays";
    EXPECT_EQ(box.currentText(), "120%");
    // Out of range: the nearest zoom the editor has.
    const std::pair<const char*, int> typed[] = {{"5", 10}, {"1000", 400}, {"900%", 400}, {"0", 10}};
    for (const auto& [text, zoom] : typed) {
        edit.setText(text);
        emit edit.returnPressed();
        EXPECT_EQ(window->zoomPercent(), zoom) << text;
        EXPECT_EQ(box.currentText(), QString::number(zoom) + "%") << text;
    }
}

TEST_F(MainWindowTest, DocumentCommandsWorkOnTheShownDocument) {
    ShellFacts facts;
    facts.packageOpen = true;
    facts.packageType = 0;
    window->setFacts(facts);
    window->listBarClicked(QStringLiteral("resume"));
    ASSERT_EQ(window->viewState(), kResume);
    for (const Command c : {C::SaveDocRtf, C::SaveDocPdf, C::SaveDocOdt, C::SaveDocDocx, C::Uppercase, C::BulletDot,
                            C::InsertTable, C::BtnCopyFormat, C::TextBigger}) {
        EXPECT_TRUE(window->action(c)->isVisible() && window->action(c)->isEnabled()) << static_cast<int>(c);
    }
    editing::RichTextEditor& editor = *documentOf(*window);
    EXPECT_EQ(editor.viewMode(), editing::ViewMode::CenteredPage);
    EXPECT_TRUE(window->action(C::ViewCenteredPage)->isChecked());
    ASSERT_TRUE(editor.load("Senior engineer", editing::TextFormat::PlainText));
    editor.setSelection(0, 6);
    window->action(C::Uppercase)->trigger();
    EXPECT_EQ(editor.plainText(), "SENIOR engineer");
    window->action(C::BulletDot)->trigger();
    EXPECT_EQ(editor.plainText(), QString(QChar(0x2022)) + "\tSENIOR engineer");
    window->action(C::ViewPageLayout)->trigger();
    EXPECT_EQ(editor.viewMode(), editing::ViewMode::Page);
    EXPECT_TRUE(window->action(C::ViewPageLayout)->isChecked());
    EXPECT_FALSE(window->action(C::ViewCenteredPage)->isChecked());

    // The format painter: any key ends it without painting.
    window->action(C::BtnCopyFormat)->trigger();
    EXPECT_TRUE(window->documentCommands().painterActive());
    QTest::keyClick(editor.view()->viewport(), Qt::Key_Right);
    EXPECT_FALSE(window->documentCommands().painterActive());

    // Leaving the document views hides the document commands.
    window->showStartPage();
    EXPECT_FALSE(window->action(C::SaveDocDocx)->isVisible());
    EXPECT_EQ(editor.viewMode(), editing::ViewMode::Normal);
}

TEST(WindowGeometryTest, StoredValuesAndTheirRules) {
    struct Row {
        TwipsRect stored;
        std::optional<TwipsRect> expected;
    };
    const Row rows[] = {
        {{0, 180, 9525, 6930}, TwipsRect{0, 180, 9525, 6930}},      // first run
        {{-60, 180, 9525, 6930}, TwipsRect{0, 180, 9525, 6930}},    // partly off screen
        {{300, -15, 9000, 7000}, TwipsRect{300, 0, 9000, 7000}},
        {{300, 200, 0, 7000}, std::nullopt},                         // designed size
        {{300, 200, 9000, 0}, std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(restoredGeometry(r.stored), r.expected);
}

TEST_F(MainWindowTest, StoredGeometryIsApplied) {
    window->applyStoredGeometry({-60, 180, 9525, 6930});
    EXPECT_EQ(window->size(), QSize(9525 / 15, 6930 / 15));
    EXPECT_EQ(window->currentGeometry().width, 9525);
    EXPECT_EQ(window->currentGeometry().height, 6930);
    window->applyStoredGeometry({0, 0, 0, 0});
    EXPECT_EQ(window->size(), QSize(9525 / 15, 6930 / 15));
}

TEST(PageDocumentTest, EveryPageLoadsWithItsLinks) {
    struct Row {
        int page;
        const char* text;
        std::vector<int> links;
    };
    const Row rows[] = {
        {300, "No Results", {}},
        {301, "No open Presentation Package", {9, 10, 5, 7}},
        {302, "No Career Information", {4, 17}},
        {303, "How do I search the database?", {}},
        {304, "Welcome to Vitabrook", {4, 11, 5, 7, 19, 20, 21}},
        {306, "Welcome to Vitabrook", {4, 11, 5, 7, 19, 20, 21}},
        {307, "Creating the report (please wait) ...", {}},
    };
    for (const Row& r : rows) {
        editing::RichTextEditor editor;
        ASSERT_TRUE(loadPage(r.page, editor)) << r.page;
        EXPECT_TRUE(editor.plainText().contains(r.text)) << r.page;
        EXPECT_EQ(linksOf(*editor.document()), r.links) << r.page;
    }
    editing::RichTextEditor none;
    EXPECT_FALSE(loadPage(305, none));
}

// Where the middle of the link with number link is drawn in the editor's view.
QPoint linkPoint(editing::RichTextEditor& editor, int link) {
    const QTextDocument& document = *editor.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (editing::RichTextEditor::linkNumber(fragment.charFormat().anchorHref()) != link) continue;
            const int inBlock = fragment.position() - block.position() + 1;
            const QTextLine line = block.layout()->lineForTextPosition(inBlock);
            const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
            const QPointF point(blockRect.left() + line.cursorToX(inBlock), blockRect.top() + line.y() + line.height() / 2);
            return editor.view()->mapFromScene(editor.view()->item()->mapToScene(point));
        }
    }
    return {};
}

TEST_F(MainWindowTest, ClickOnAPageLinkRunsItsAction) {
    QSignalSpy careerRequests(window.get(), &FMain::careerWizardRequested);
    QCoreApplication::processEvents();
    const QPoint careerLink = linkPoint(*documentOf(*window), 4);
    ASSERT_FALSE(careerLink.isNull());
    QTest::mouseClick(documentOf(*window)->view()->viewport(), Qt::LeftButton, {}, careerLink);
    EXPECT_EQ(careerRequests.count(), 1);

    const QPoint glossaryLink = linkPoint(*documentOf(*window), 11);
    QTest::mouseClick(documentOf(*window)->view()->viewport(), Qt::LeftButton, {}, glossaryLink);
    EXPECT_EQ(opened, QStringList{"file:///data/help/Glossary.html#presentation_package"});
}

TEST_F(MainWindowTest, PositionPanesFollowTheEditor) {
    editing::RichTextEditor& editor = *documentOf(*window);
    ASSERT_TRUE(editor.load("one\ntwo words\n", editing::TextFormat::PlainText));
    editor.setReadOnly(false);
    QCoreApplication::processEvents();
    auto panes = [this] {
        QStringList texts;
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>()) texts << label->text();
        return texts;
    };
    // A click after "tw" on the second line, then one step right by keyboard.
    const QTextBlock second = editor.document()->begin().next();
    const QTextLine line = second.layout()->lineAt(0);
    const QPointF inItem = editor.document()->documentLayout()->blockBoundingRect(second).topLeft() +
                           QPointF(line.cursorToX(2), line.y() + line.height() / 2);
    editing::PageView& view = *editor.view();
    view.setFocus();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(view.item()->mapToScene(inItem)));
    EXPECT_TRUE(panes().contains("Line 2")) << panes().join('|').toStdString();
    EXPECT_TRUE(panes().contains("Col. 3")) << panes().join('|').toStdString();
    EXPECT_TRUE(panes().contains("Page 1")) << panes().join('|').toStdString();
    QTest::keyClick(view.viewport(), Qt::Key_Right);
    EXPECT_TRUE(panes().contains("Col. 4")) << panes().join('|').toStdString();
}

}  // namespace
}  // namespace vb::app::ui
