// Printing through the system's print service: a private CUPS scheduler on
// 127.0.0.1 with a PDF queue (the cups-pdf driver), a document printed on
// it through Qt by vbprint, and the PDF the queue writes read back with
// poppler. When the scheduler cannot start here the test says so and is
// skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "pdf_text.h"
#include "support/test_support.h"

namespace vb::printing {
namespace {

// Where cups-pdf puts the jobs of users without a home of their own.
constexpr char kAnonymousOutput[] = "/var/spool/cups-pdf/ANONYMOUS";
constexpr char kPdfDriver[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// A port on 127.0.0.1 that nothing listens on (the system picks it).
int freePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(probe);
    return port;
}

class PrivateScheduler {
public:
    explicit PrivateScheduler(const std::filesystem::path& root) : m_root(root) {}
    ~PrivateScheduler() {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000)) m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }

    // Empty when it runs; else why not.
    QString start() {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        if (cupsd.isEmpty()) return QStringLiteral("cupsd is not installed");
        if (!QFile::exists(QString::fromLatin1(kPdfDriver))) return QStringLiteral("the cups-pdf driver is not installed");
        m_port = freePort();
        if (!m_port) return QStringLiteral("no free port on 127.0.0.1");
        const std::string r = m_root.string();
        for (const char* folder : {"spool", "cache", "state", "log"}) std::filesystem::create_directories(m_root / folder);
        vb::test::writeFile(m_root / "cups-files.conf",
                            "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nCacheDir " + r + "/cache\nStateDir " + r +
                                "/state\nTempDir " + r + "/spool\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                                "/log/access_log\nPageLog " + r + "/log/page_log\nServerBin /usr/lib/cups\n"
                                "DataDir /usr/share/cups\n");
        vb::test::writeFile(m_root / "cupsd.conf",
                            "Listen 127.0.0.1:" + std::to_string(m_port) +
                                "\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                                "</Policy>\n");
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), QString::fromStdString(r + "/cupsd.conf"),
                              QStringLiteral("-s"), QString::fromStdString(r + "/cups-files.conf")});
        if (!m_cupsd.waitForStarted(5000)) return QStringLiteral("cupsd does not start");
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 15000) {
            if (m_cupsd.state() == QProcess::NotRunning) {
                return QStringLiteral("cupsd stopped: ") + QString::fromUtf8(m_cupsd.readAll()).trimmed();
            }
            if (lpstat({QStringLiteral("-r")}).contains(QLatin1String("scheduler is running"))) return {};
            QThread::msleep(200);
        }
        return QStringLiteral("cupsd does not answer on 127.0.0.1:%1").arg(m_port);
    }

    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    QString lpstat(const QStringList& arguments, bool* ok = nullptr) const {
        return test::runProgram(QStringLiteral("lpstat"), QStringList{QStringLiteral("-h"), server()} + arguments, ok);
    }

    bool addPdfQueue(const QString& name, QString* error) const {
        bool ok = false;
        *error = test::runProgram(QStringLiteral("lpadmin"),
                                  {QStringLiteral("-h"), server(), QStringLiteral("-p"), name, QStringLiteral("-E"),
                                   QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                                   QString::fromLatin1(kPdfDriver)},
                                  &ok);
        return ok;
    }

    // Waits until no job of the queue is pending.
    bool waitForJobs(const QString& queue, int timeoutMs) const {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            bool ok = false;
            const QString pending = lpstat({QStringLiteral("-o"), queue}, &ok);
            if (ok && pending.trimmed().isEmpty()) return true;
            QThread::msleep(300);
        }
        return false;
    }

private:
    std::filesystem::path m_root;
    QProcess m_cupsd;
    int m_port = 0;
};

TEST(CupsPrinting, ADocumentPrintsThroughAPdfQueue) {
    vb::test::TempDir root;
    PrivateScheduler scheduler(root / "cups");
    if (const QString why = scheduler.start(); !why.isEmpty()) GTEST_SKIP() << "no print service here: " << why.toStdString();
    const QString queue = QStringLiteral("VitabrookTestPdf");
    QString error;
    ASSERT_TRUE(scheduler.addPdfQueue(queue, &error)) << error.toStdString();

    const QString title = QStringLiteral("vbcups%1").arg(QCoreApplication::applicationPid());
    const std::filesystem::path document = root / (title.toStdString() + ".rtf");
    vb::test::writeFile(document, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw12240\\paperh15840\\f0\\fs24 "
                                  "Cupsmarker first page.\\page Cupsmarker second page.\\par}");
    bool ok = false;
    const QString said = test::runProgram(
        QString::fromStdString((vb::test::binDir() / "vbprint").string()),
        {QString::fromStdString(document.string()), QStringLiteral("--printer"), queue}, &ok,
        {QStringLiteral("CUPS_SERVER=") + scheduler.server(), QStringLiteral("CUPS_USER=") + title});
    ASSERT_TRUE(ok) << said.toStdString();
    ASSERT_TRUE(scheduler.waitForJobs(queue, 90000)) << "the job did not finish";

    QStringList produced;
    QElapsedTimer waited;
    waited.start();
    while (produced.isEmpty() && waited.elapsed() < 10000) {
        produced = QDir(QString::fromLatin1(kAnonymousOutput)).entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
        if (produced.isEmpty()) QThread::msleep(200);
    }
    ASSERT_EQ(produced.size(), 1) << "no PDF from the queue in " << kAnonymousOutput;
    const QString pdf = QDir(QString::fromLatin1(kAnonymousOutput)).filePath(produced.front());
    const test::PdfPages pages = test::pdfPages(pdf);
    EXPECT_EQ(pages.count, 2);
    EXPECT_NEAR(pages.size.width(), 612, 2);
    EXPECT_NEAR(pages.size.height(), 792, 2);
    // The queue turns the text into glyph drawings (Type 3 fonts) whose
    // characters read back as other symbols: each page has text, and both
    // start with the same word.
    QStringList pageWords[2];
    for (const test::PdfWord& word : test::pdfWords(pdf)) {
        if (word.page >= 1 && word.page <= 2) pageWords[word.page - 1] << word.text;
    }
    EXPECT_GE(pageWords[0].size(), 2);
    EXPECT_GE(pageWords[1].size(), 2);
    if (!pageWords[0].isEmpty() && !pageWords[1].isEmpty()) {
        EXPECT_EQ(pageWords[0].front(), pageWords[1].front());
    }
    QFile::remove(pdf);
}

}  // namespace
}  // namespace vb::printing
