#include "app/ui/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/splash.h"

namespace vb::app::ui {
namespace {

constexpr int kTextCaption = 30760, kTextVersion = 30761, kTextLicence = 30762, kTextLibraries = 30763;
constexpr int kTextLibrary = 30764, kTextLibraryLicence = 30765, kTextPurpose = 30766, kTextTagline = 30768;

constexpr LibraryNotice kLibraries[] = {
    {"Qt 6", "LGPL-3.0-only", "windows, printing, settings"},
    {"QtKeychain", "BSD-3-Clause", "the mail password in the desktop's keyring"},
    {"Hunspell", "MPL-1.1 OR GPL-2.0-or-later OR LGPL-2.1-or-later", "spell checking"},
    {"nlohmann/json", "MIT", "JSON Resume import and export"},
};

}  // namespace

std::span<const LibraryNotice> CAbout::Libraries() { return kLibraries; }

CAbout::CAbout(help::UiTexts uiText, const QString& version, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CAbout"));
    setWindowTitle(uiText(kTextCaption));

    auto* picture = new QLabel(this);
    picture->setPixmap(splashPicture().scaledToWidth(400, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumSize(picture->pixmap().size());

    auto* title = new QLabel(QStringLiteral("<b style='font-size:16pt'>Vitabrook</b><br>") +
                                 uiText(kTextVersion, version).toHtmlEscaped() + QStringLiteral("<br>") +
                                 uiText(kTextTagline).toHtmlEscaped(),
                             this);
    title->setObjectName(QStringLiteral("lblVersion"));
    title->setAlignment(Qt::AlignCenter);

    auto* licence = new QLabel(uiText(kTextLicence), this);
    licence->setObjectName(QStringLiteral("lblLicence"));
    licence->setWordWrap(true);

    auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(uiText(kTextLibraries).toHtmlEscaped()), this);
    QString table = QStringLiteral("<table cellspacing='0' cellpadding='4' width='100%'><tr>");
    for (int text : {kTextLibrary, kTextLibraryLicence, kTextPurpose}) {
        table += QStringLiteral("<th align='left'>%1</th>").arg(uiText(text).toHtmlEscaped());
    }
    table += QStringLiteral("</tr>");
    for (const LibraryNotice& library : kLibraries) {
        table += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                     .arg(QString::fromUtf8(library.name).toHtmlEscaped(),
                          QString::fromUtf8(library.licence).toHtmlEscaped(),
                          QString::fromUtf8(library.purpose).toHtmlEscaped());
    }
    m_libraries = new QLabel(table + QStringLiteral("</table>"), this);
    m_libraries->setObjectName(QStringLiteral("lblLibraries"));
    m_libraries->setTextFormat(Qt::RichText);
    m_libraries->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(title);
    layout->addWidget(licence);
    layout->addWidget(heading);
    layout->addWidget(m_libraries, 1);
    layout->addWidget(buttons);
    // Word-wrapped labels need the height for the width they get.
    constexpr int kWidth = 560;
    setFixedWidth(kWidth);
    setMinimumHeight(layout->totalHeightForWidth(kWidth));
}

}  // namespace vb::app::ui
