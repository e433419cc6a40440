/*
 * Test helpers that run outside programs and read PDF files through them. runProgram starts a
 * process and returns its standard output on success, or its standard error otherwise. pdfWords
 * feeds pdftotext's -bbox XHTML through an XML reader into words with page numbers and boxes.
 * pdfPages pulls the page count and the page size out of pdfinfo's summary. When a tool fails,
 * each returns whatever it could parse, often nothing.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace vb::printing::test {

QString runProgram(const QString& program, const QStringList& arguments, bool* ok, const QStringList& environment,
                   int timeoutMs) {
    QProcess process;
    // Extra "NAME=value" entries are added after the full system environment rather than replacing
    // it.
    if (!environment.isEmpty()) {
        QStringList env = QProcess::systemEnvironment();
        env << environment;
        process.setEnvironment(env);
    }
    process.start(program, arguments);
    // Success needs all four conditions: the process started, it finished within timeoutMs, it did
    // not crash, and it exited with code 0.
    const bool done = process.waitForStarted() && process.waitForFinished(timeoutMs) &&
                      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok) *ok = done;
    // Stops a process that is still running after the timeout.
    if (!done) process.kill();
    return done ? QString::fromUtf8(process.readAllStandardOutput())
                : QString::fromUtf8(process.readAllStandardError());
}

std::vector<PdfWord> pdfWords(const QString& pdf) {
    bool ok = false;
    const QString html = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &ok);
    std::vector<PdfWord> words;
    if (!ok) return words;
    QXmlStreamReader xml(html);
    // Counted at each page element, so words on the first page get 1.
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) ++page;
        if (xml.name() != QLatin1String("word")) continue;
        const auto a = xml.attributes();
        const QRectF box(QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                         QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
        // readElementText reads the word's text and moves past its end tag.
        words.push_back({page, xml.readElementText(), box});
    }
    return words;
}

// Without -f/-l, pdfinfo reports a single "Page size" line, which describes the first page.
PdfPages pdfPages(const QString& pdf) {
    const QString info = runProgram(QStringLiteral("pdfinfo"), {pdf});
    PdfPages pages;
    const auto count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (count.hasMatch()) pages.count = count.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (size.hasMatch()) pages.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return pages;
}

}  // namespace vb::printing::test
