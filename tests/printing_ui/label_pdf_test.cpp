// Address labels printed into PDF files and read back with poppler: on
// every built-in sheet type each label's text lies inside its own label,
// labels fill down each column, and a new page follows the last label of a
// sheet. The command-line tool lists the types and prints an address file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include "pdf_text.h"
#include "printing/address_list.h"
#include "printing/builtin_labels.h"
#include "printing/ui/address_printer.h"
#include "support/test_support.h"

namespace vb::printing {
namespace {

using test::pdfPages;
using test::pdfWords;

// Address k, with marker words that carry k in the name, the contact and the street.
std::string addressBlock(int k) {
    return "Acme" + std::to_string(k) + " Industrial Holdings International\n" + "Attn: Dana" + std::to_string(k) +
           " Whitfield (Purchasing Manager)\n" + "Street" + std::to_string(k) +
           " Commerce Boulevard, Suite 400\nSpringfield, IL 62701\n";
}

std::string addressFile(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += addressBlock(k) + "\n";
    return text;
}

// Label k's rectangle on its page, in points.
QRectF labelRect(const CLabel& label, int k) {
    const int perSheet = label.Rows * label.Columns;
    const int onSheet = k % perSheet;
    const int column = onSheet / label.Rows + 1;
    const int row = onSheet % label.Rows + 1;
    const double x = label.Twips(label.SheetLeftMargin + (label.LabelWidth + label.HorizontalGap) * (column - 1)) / 20;
    const double y = label.Twips(label.SheetTopMargin + (label.LabelHeight + label.VerticalGap) * (row - 1)) / 20;
    return QRectF(x, y, label.Twips(label.LabelWidth) / 20, label.Twips(label.LabelHeight) / 20);
}

int markerIndex(const QString& word) {
    for (const char* prefix : {"Acme", "Dana", "Street"}) {
        if (word.startsWith(QLatin1String(prefix))) {
            bool ok = false;
            const int k = word.mid(static_cast<int>(qstrlen(prefix))).toInt(&ok);
            if (ok) return k;
        }
    }
    return -1;
}

TEST(LabelPdf, EveryBuiltInTypeKeepsEachLabelsTextInsideItsLabel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const CLabel& label : BuiltinLabels()) {
        SCOPED_TRACE(label.Name);
        const int perSheet = label.Rows * label.Columns;
        const int count = perSheet + 1;
        CAddressFileList addresses = CAddressFileList::Parse(addressFile(count));
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        ASSERT_EQ(ui::PrintLabelsToPdf(label, addresses, pdf), QString());

        const test::PdfPages pages = pdfPages(pdf);
        EXPECT_EQ(pages.count, 2);
        const QSizeF paper = label.Paper == PaperType::A4 ? QSizeF(595, 842) : QSizeF(612, 792);
        EXPECT_NEAR(pages.size.width(), paper.width(), 1);
        EXPECT_NEAR(pages.size.height(), paper.height(), 1);

        const std::vector<test::PdfWord> words = pdfWords(pdf);
        ASSERT_FALSE(words.empty());
        std::vector<int> markers(count, 0);
        for (const test::PdfWord& word : words) {
            const int k = markerIndex(word.text);
            if (k >= 0 && k < count) {
                ++markers[k];
                EXPECT_EQ(word.page, k / perSheet + 1) << word.text.toStdString();
                EXPECT_TRUE(labelRect(label, k).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
                    << word.text.toStdString() << " at " << word.box.x() << "," << word.box.y() << " "
                    << word.box.width() << "x" << word.box.height();
            }
            // Every word lies in some label of its page.
            bool inside = false;
            for (int k2 = (word.page - 1) * perSheet; k2 < std::min(count, word.page * perSheet) && !inside; ++k2) {
                inside = labelRect(label, k2).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box);
            }
            EXPECT_TRUE(inside) << word.text.toStdString();
        }
        for (int k = 0; k < count; ++k) EXPECT_EQ(markers[k], 3) << "label " << k;
    }
}

TEST(LabelPdf, ATypeWithoutLabelsIsRefused) {
    QTemporaryDir dir;
    CLabel broken = BuiltinLabels().front();
    broken.Rows = 0;  // as a record with a missing field reads
    CAddressFileList addresses = CAddressFileList::Parse(addressFile(2));
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    EXPECT_FALSE(ui::PrintLabelsToPdf(broken, addresses, pdf).isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

// A file-size limit stands in for a full disk: the PDF cannot be written
// whole, so the old file stays as it was and the failure says why.
TEST(LabelPdf, AFullDiskKeepsTheOldFileAndFails) {
    QTemporaryDir dir;
    CAddressFileList addresses = CAddressFileList::Parse(addressFile(30));
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    vb::test::writeFile(pdf.toStdString(), "old");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 2000;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString failure = ui::PrintLabelsToPdf(BuiltinLabels().front(), addresses, pdf);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failure.contains(QStringLiteral("File too large"))) << failure.toStdString();
    EXPECT_EQ(vb::test::readFile(pdf.toStdString()), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("labels.pdf")});
}

TEST(LabelPdf, ToolListsTypesAndPrintsAnAddressFile) {
    vb::test::TempDir root;
    const QString tool = QString::fromStdString((vb::test::binDir() / "vblabels").string());
    const QString data = QString::fromStdString(root.path().string());
    bool ok = false;
    const QString list = test::runProgram(tool, {QStringLiteral("--data-dir"), data, QStringLiteral("list")}, &ok);
    ASSERT_TRUE(ok) << list.toStdString();
    const QStringList lines = list.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<int>(BuiltinLabels().size()));
    EXPECT_EQ(lines.front(), QStringLiteral("1\t") + QString::fromStdString(BuiltinLabels().front().Name));

    vb::test::writeFile(root / "addresses.txt", addressFile(3));
    const QString out = QString::fromStdString((root / "out.pdf").string());
    const QString addresses = QString::fromStdString((root / "addresses.txt").string());
    const QString printed = test::runProgram(
        tool, {QStringLiteral("--data-dir"), data, QStringLiteral("print"), QStringLiteral("--type"), QStringLiteral("11"),
               QStringLiteral("--addresses"), addresses, QStringLiteral("-o"), out}, &ok);
    ASSERT_TRUE(ok) << printed.toStdString();
    const CLabel& type11 = BuiltinLabels()[10];
    int found = 0;
    for (const test::PdfWord& word : pdfWords(out)) {
        if (markerIndex(word.text) == 2) {
            ++found;
            EXPECT_TRUE(labelRect(type11, 2).contains(word.box)) << word.text.toStdString();
        }
    }
    EXPECT_EQ(found, 3);

    // Wrong input is refused with a message, and nothing is written.
    struct Bad {
        QStringList arguments;
        const char* says;
    } bad[] = {
        {{QStringLiteral("print"), QStringLiteral("--type"), QStringLiteral("999"), QStringLiteral("--addresses"), addresses,
          QStringLiteral("-o"), out + QStringLiteral("2")}, "no label type 999"},
        {{QStringLiteral("print"), QStringLiteral("--type"), QStringLiteral("1"), QStringLiteral("--addresses"),
          addresses + QStringLiteral(".missing"), QStringLiteral("-o"), out + QStringLiteral("2")}, "cannot be read"},
        {{QStringLiteral("print"), QStringLiteral("--package"), QStringLiteral("x"), QStringLiteral("-o"),
          out + QStringLiteral("2")}, "the package x cannot be opened"},
        {{QStringLiteral("print"), QStringLiteral("--package"), QStringLiteral("x"), QStringLiteral("--addresses"), addresses,
          QStringLiteral("-o"), out + QStringLiteral("2")}, "usage:"},
    };
    for (const Bad& b : bad) {
        const QString said = test::runProgram(tool, QStringList{QStringLiteral("--data-dir"), data} + b.arguments, &ok);
        EXPECT_FALSE(ok) << b.says;
        EXPECT_TRUE(said.contains(QLatin1String(b.says))) << said.toStdString();
    }
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("2")));
}

}  // namespace
}  // namespace vb::printing
