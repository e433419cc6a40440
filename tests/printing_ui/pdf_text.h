// Reading printed PDF files back with poppler's command-line tools: the
// words of each page with their boxes (pdftotext -bbox), the page count and
// size (pdfinfo).
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace vb::printing::test {

struct PdfWord {
    int page;        // 1-based
    QString text;
    QRectF box;      // points, from the page's top-left corner
};

struct PdfPages {
    int count = 0;
    QSizeF size;     // of the first page, in points
};

// Runs a program and waits; its standard output, or an empty string with
// *ok false when it cannot start or fails.
QString runProgram(const QString& program, const QStringList& arguments, bool* ok = nullptr,
                   const QStringList& environment = {}, int timeoutMs = 60000);

std::vector<PdfWord> pdfWords(const QString& pdf);
PdfPages pdfPages(const QString& pdf);

}  // namespace vb::printing::test
