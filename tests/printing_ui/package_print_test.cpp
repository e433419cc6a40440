// Printing a presentation package through Qt: résumés, one merged letter
// per company (a letter the merge makes longer keeps its second page),
// labels on the sheet type's paper, all in one PDF file; a stored package
// through vbprint and vblabels; and the print command's package flow with
// its question, its progress window and Cancel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "editing/ui/rich_text_editor.h"
#include "pdf_text.h"
#include "printing/address_list.h"
#include "printing/builtin_labels.h"
#include "printing/ui/package_documents.h"
#include "printing/ui/package_print_device.h"
#include "support/test_support.h"
#include "printing/ui/print_commands.h"
#include "printing/ui/print_dialog.h"
#include "printing/ui/print_progress.h"
#include "support/program_texts.h"

namespace vb::printing::ui {
namespace {

// Wraps an RTF body in a document with Arial as font 0 and Letter paper (12240 × 15840 twips). It
// sets one-inch margins (1440 twips) and 12-point text, since \fs counts half-points.
std::string rtfDocument(const std::string& body) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440"
           "\\margb1440\\f0\\fs24 " + body + "}";
}

// Companies "Firm1" … ; the letter of a company in `longAddress` gets an
// address of sixty lines, which pushes its closing onto a second page.
class RtfPackage : public IPackageDocuments {
public:
    // The count is used both as the number of copies and as the number of companies in
    // Addresses(), so résumés, letters and labels all agree.
    explicit RtfPackage(int companies) : m_count(companies) {}
    // Holds 1-based company numbers, while LetterRtf receives a 0-based index, so company 2 is
    // index 1.
    std::set<int> longAddress;
    int CopyCount() override { return m_count; }
    Result<std::string> ResumeRtf() override { return rtfDocument("Resumemarker of the applicant.\\par "); }
    Result<std::string> LetterRtf(int index) override {
        std::string address;
        // Three address lines keep a letter on one page. Sixty lines fill the first Letter page
        // and push the closing onto a second one.
        const int lines = longAddress.count(index + 1) ? 60 : 3;
        for (int line = 1; line <= lines; ++line) address += "Addressline " + std::to_string(line) + "\\par ";
        return rtfDocument("Firm" + std::to_string(index + 1) + "\\par " + address +
                           "Dear Sir or Madam,\\par Closingmarker, yours faithfully.\\par ");
    }
    // Each company is written as three lines followed by an empty line, e.g. "Firm2\n1 Main
    // Street\nSpringfield\n\n".
    std::unique_ptr<IAddressList> Addresses() override {
        std::string text;
        for (int i = 1; i <= m_count; ++i) text += "Firm" + std::to_string(i) + "\n1 Main Street\nSpringfield\n\n";
        return std::make_unique<CAddressFileList>(CAddressFileList::Parse(text));
    }

private:
    int m_count;
};

// "page:size" for every page, e.g. "3:612x792".
QStringList pageSizes(const QString& pdf, int pages) {
    // pdfinfo prints one size line per page only when given the -f/-l range. A line such as "Page
    // 8 size: 595.28 x 841.89 pts" becomes "8:595x842". Letter comes out as 612x792 points.
    const QString info = test::runProgram(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                      QStringLiteral("-l"), QString::number(pages), pdf});
    QStringList sizes;
    const QRegularExpression line(QStringLiteral("Page\\s+(\\d+) size:\\s+([\\d.]+) x ([\\d.]+)"));
    for (auto match = line.globalMatch(info); match.hasNext();) {
        const auto m = match.next();
        sizes << QStringLiteral("%1:%2x%3").arg(m.captured(1)).arg(qRound(m.captured(2).toDouble())).arg(qRound(m.captured(3).toDouble()));
    }
    return sizes;
}

// The marker words of each page, "page:word".
QStringList markers(const QString& pdf) {
    // Each word is compared with every marker, and the prefixes are disjoint, so a word is
    // recorded at most once. A trailing comma is cut off, so "Closingmarker," is recorded as
    // "Closingmarker".
    QStringList found;
    for (const test::PdfWord& word : test::pdfWords(pdf)) {
        for (const char* marker : {"Resumemarker", "Firm", "Closingmarker"}) {
            if (word.text.startsWith(QLatin1String(marker)))
                found << QStringLiteral("%1:%2").arg(word.page).arg(word.text.chopped(word.text.endsWith(u',') ? 1 : 0));
        }
    }
    return found;
}

// Three companies, the second with a long address, give 7 jobs: 3 résumés, 3 letters and 1 label
// sheet. The letters take 1 + 2 + 1 = 4 pages, for 8 pages in all. Pages 1–7 take Letter size from
// the RTF, and page 8 takes A4 from the label sheet, whose labels carry all three firm names.
TEST(PackagePdf, ResumesLettersAndLabelsEachOnTheirOwnPaperInOneFile) {
    QTemporaryDir dir;
    RtfPackage package(3);
    package.longAddress = {2};
    const CLabel a4Sheet = BuiltinLabels()[10];  // 21 a sheet, 63.5 x 38.1 mm
    ASSERT_EQ(a4Sheet.Paper, PaperType::A4);
    const QString pdf = dir.filePath(QStringLiteral("package.pdf"));
    QString error;
    const PackagePrintOutcome outcome =
        PrintPackageToPdf(package, a4Sheet, pdf, {kResumes, kCoverLetters, kLabels}, vb::test::programTable(), &error);
    EXPECT_EQ(error, QString());
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(outcome.jobs, 7);
    EXPECT_EQ(outcome.letterPages, 4);  // the second letter runs onto a second page
    ASSERT_EQ(test::pdfPages(pdf).count, 8);
    EXPECT_EQ(markers(pdf), (QStringList{"1:Resumemarker", "2:Resumemarker", "3:Resumemarker", "4:Firm1",
                                         "4:Closingmarker", "5:Firm2", "6:Closingmarker", "7:Firm3", "7:Closingmarker",
                                         "8:Firm1", "8:Firm2", "8:Firm3"}));
    EXPECT_EQ(pageSizes(pdf, 8), (QStringList{"1:612x792", "2:612x792", "3:612x792", "4:612x792", "5:612x792",
                                              "6:612x792", "7:612x792", "8:595x842"}));
}

// A package of three companies of the sample company database, stored in
// the data folder as the program stores it, printed by the tools.
TEST(PackageTools, VbprintAndVblabelsPrintAStoredPackage) {
    // The package is stored through PackageStore and CDispatch inside the inner block. Their
    // lifetimes end at its closing brace, before the tools read the data folder.
    vb::test::TempDir root;
    const std::filesystem::path data = root / "data";
    company::CCompanyDb companies;
    ASSERT_TRUE(companies.Create(VB_SAMPLE_COMPANY_DB, company::kOrderName, nullptr, [](int) { return 1; }));
    std::vector<std::string> names;
    {
        foundation::SystemClock clock;
        foundation::EnglishDateFormatter dates;
        package::PackageStore store(data / "d");
        package::CDispatch dispatch({store, companies, vb::test::programTable(), clock, dates});
        package::PackageData package;
        package.name = "Three firms";
        package.kind = package::kDatabaseCompanies;
        package.labelId = 11;
        package.labelName = BuiltinLabels()[10].Name;  // 21 a sheet, A4
        package.resume = rtfDocument("Resumemarker of the applicant.\\par ");
        package.cover = rtfDocument("[@company_name]\\par [@company_address]\\par [@greeting]\\par "
                                    "Closingmarker, yours faithfully.\\par ");
        // The names are kept so the checks below can look for them on each letter page and on the
        // label sheet.
        for (isis::Mfn mfn : {11, 12, 13}) {
            names.push_back(companies.MapMfnToName(mfn));
            package.targets.push_back({mfn, names.back()});
        }
        ASSERT_TRUE(dispatch.CreateDispatch(std::move(package)));
    }
    const QString dataDir = QString::fromStdString(data.string());
    const QString pdf = QString::fromStdString((root / "package.pdf").string());
    bool ok = false;
    // The package is asked for as "three FIRMS" while it is stored as "Three firms", so success
    // here requires the lookup by name to ignore case.
    QString said = test::runProgram(QString::fromStdString((vb::test::binDir() / "vbprint").string()),
                                    {QStringLiteral("--data-dir"), dataDir, QStringLiteral("--company-db"),
                                     QStringLiteral(VB_SAMPLE_COMPANY_DB), QStringLiteral("--package"),
                                     QStringLiteral("three FIRMS"), QStringLiteral("-o"), pdf},
                                    &ok);
    ASSERT_TRUE(ok) << said.toStdString();
    ASSERT_EQ(test::pdfPages(pdf).count, 7);  // three résumés, three letters, one sheet of labels
    EXPECT_EQ(pageSizes(pdf, 7).last(), QStringLiteral("7:595x842"));
    // Eight entries so that page numbers 1–7 from pdfWords index directly; entry 0 stays unused.
    QStringList pageText(8);
    for (const test::PdfWord& word : test::pdfWords(pdf)) pageText[word.page] += word.text + u' ';
    for (int letter = 0; letter < 3; ++letter) {
        const QString name = QString::fromStdString(names[letter]);
        const QString firstWord = name.section(u' ', 0, 0);
        // Letters are pages 4, 5 and 6, one per company. Page 7 is the label sheet, where at least
        // the first word of every company name must appear.
        EXPECT_TRUE(pageText[4 + letter].contains(name)) << name.toStdString() << " in " << pageText[4 + letter].toStdString();
        EXPECT_TRUE(pageText[7].contains(firstWord)) << firstWord.toStdString();
    }
    // Every [@…] merge field of the cover letter must have been replaced by company data.
    EXPECT_FALSE(pageText[4].contains(QStringLiteral("[@")));

    // Without the company database such a package cannot be opened, and the tool says why.
    said = test::runProgram(QString::fromStdString((vb::test::binDir() / "vbprint").string()),
                            {QStringLiteral("--data-dir"), dataDir, QStringLiteral("--package"),
                             QStringLiteral("Three firms"), QStringLiteral("-o"), pdf},
                            &ok);
    // runProgram returns standard error on failure, so `said` holds the tool's own explanation.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(said.contains(QStringLiteral("not installed"))) << said.toStdString();

    const QString labels = QString::fromStdString((root / "labels.pdf").string());
    // vblabels prints only the label sheet: one page, 595.3 points wide, the width of A4.
    said = test::runProgram(QString::fromStdString((vb::test::binDir() / "vblabels").string()),
                            {QStringLiteral("--data-dir"), dataDir, QStringLiteral("--company-db"),
                             QStringLiteral(VB_SAMPLE_COMPANY_DB), QStringLiteral("print"), QStringLiteral("--package"),
                             QStringLiteral("Three firms"), QStringLiteral("-o"), labels},
                            &ok);
    ASSERT_TRUE(ok) << said.toStdString();
    EXPECT_EQ(test::pdfPages(labels).count, 1);
    EXPECT_NEAR(test::pdfPages(labels).size.width(), 595.3, 1);  // the package's A4 sheet
    // An unknown package name must fail, and the message must repeat that name.
    said = test::runProgram(QString::fromStdString((vb::test::binDir() / "vblabels").string()),
                            {QStringLiteral("--data-dir"), dataDir, QStringLiteral("print"), QStringLiteral("--package"),
                             QStringLiteral("No such package"), QStringLiteral("-o"), labels},
                            &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(said.contains(QStringLiteral("No such package"))) << said.toStdString();
}

// The print command's package flow, its windows replaced.
class PackageCommandTest : public ::testing::Test {
protected:
    // Every window and outside effect of the print command is replaced. There is one printer, and
    // messages and questions are recorded. The print dialog is prepared for a package, with the
    // package choice and the last printer entry (the PDF file) picked. The PDF path, the open
    // package (four companies) and the label sheet are fixed. The labels question is answered yes,
    // and each finished package run is counted.
    void SetUp() override {
        commands = std::make_unique<DocumentPrintCommands>(vb::test::programTexts(), window, display, worker);
        commands->printers = [] { return QStringList{QStringLiteral("Office")}; };
        commands->message = [this](const QString&, const QString& text, bool) { messages << text; };
        commands->runPrintDialog = [](CPrint& dialog, PrintChoice& choice, bool package) {
            dialog.prepare(package, true);
            dialog.packageChoice()->setChecked(true);
            dialog.printerBox()->setCurrentIndex(dialog.printerBox()->count() - 1);  // the PDF file
            choice = dialog.choice();
            return true;
        };
        commands->pdfPath = [this] { return pdf; };
        commands->openPackage = [this] { return &package; };
        commands->packageLabel = [] { return BuiltinLabels().front(); };
        commands->askToPrintLabels = [this](const QString& question) {
            questions << question;
            return true;
        };
        commands->packagePrinted = [this](const PackagePrintOutcome&) { ++printed; };
    }

    QTemporaryDir dir;
    QWidget window;
    // Declared after window, so they are destroyed first and leave their parent before window is
    // destroyed. This avoids a second delete through Qt's parent ownership.
    editing::RichTextEditor display{&window};
    editing::RichTextEditor worker{&window};
    std::unique_ptr<DocumentPrintCommands> commands;
    RtfPackage package{4};
    QStringList messages, questions;
    int printed = 0;
    // Declared after dir, whose folder it needs; members are initialised in declaration order.
    QString pdf = dir.filePath(QStringLiteral("package.pdf"));
};

// Four companies with short letters give 9 jobs and 9 PDF pages: 4 résumés, 4 letters and 1 label
// sheet. The labels question is asked exactly once, before the labels. The done hook fires once,
// no message is shown, and the main window is enabled again afterwards.
TEST_F(PackageCommandTest, AllThreeTargetsAskBeforeTheLabelsWithTheLongQuestion) {
    commands->Print(true);
    const PackagePrintOutcome& outcome = commands->lastPackageOutcome();
    EXPECT_EQ(outcome.jobs, 9);  // 4 résumés, 4 letters, the labels
    EXPECT_FALSE(outcome.cancelled);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("finished printing the cover letters and resumes")));
    EXPECT_EQ(test::pdfPages(pdf).count, 9);
    EXPECT_EQ(printed, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(window.isEnabled());
}

// The progress hook notes whether the main window was disabled. It then polls the progress window
// on every event-loop pass and clicks Cancel once it reports the second résumé. Only the first
// résumé counts as a finished job, no letter pages or labels question follow, and no PDF is left
// behind. The window is re-enabled and the done hook still fires once.
TEST_F(PackageCommandTest, CancelDuringTheSecondResumePrintsNothingFurther) {
    bool disabledWhilePrinting = false;
    QTimer watch;
    commands->progressShown = [&](CPrintProgress& progress) {
        disabledWhilePrinting = !window.isEnabled();
        // Passing &progress as context ends the connection when the progress window is destroyed,
        // even though watch keeps running until the test ends.
        QObject::connect(&watch, &QTimer::timeout, &progress, [&progress] {
            if (progress.message() == QStringLiteral("Resume 2 of 4")) progress.cancelButton()->click();
        });
        watch.start(0);
    };
    commands->Print(true);
    const PackagePrintOutcome& outcome = commands->lastPackageOutcome();
    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.jobs, 1);
    EXPECT_EQ(outcome.letterPages, 0);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled run leaves no PDF file";
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(printed, 1);
}

}  // namespace
}  // namespace vb::printing::ui
