#include "app/ui/about_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/splash.h"
#include "help/texts.h"

namespace vb::app::ui {
namespace {

using help::uiText;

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

CAbout::CAbout(const QString& version, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CAbout"));
    setWindowTitle(uiText(kTextCaption));

    auto* picture = new QLabel(this);
    picture->setPixmap(splashPicture().scaledToWidth(400, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);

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
    m_libraries = new QTableWidget(static_cast<int>(std::size(kLibraries)), 3, this);
    m_libraries->setObjectName(QStringLiteral("tblLibraries"));
    m_libraries->setHorizontalHeaderLabels({uiText(kTextLibrary), uiText(kTextLibraryLicence), uiText(kTextPurpose)});
    m_libraries->verticalHeader()->hide();
    m_libraries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_libraries->setSelectionMode(QAbstractItemView::NoSelection);
    m_libraries->setWordWrap(true);
    int row = 0;
    for (const LibraryNotice& library : kLibraries) {
        m_libraries->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(library.name)));
        m_libraries->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(library.licence)));
        m_libraries->setItem(row, 2, new QTableWidgetItem(QString::fromUtf8(library.purpose)));
        ++row;
    }
    m_libraries->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_libraries->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_libraries->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_libraries->resizeRowsToContents();
    m_libraries->setMinimumHeight(m_libraries->horizontalHeader()->height() + 4 +
                                  m_libraries->verticalHeader()->length());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(title);
    layout->addWidget(licence);
    layout->addWidget(heading);
    layout->addWidget(m_libraries, 1);
    layout->addWidget(buttons);
    resize(560, sizeHint().height());
}

}  // namespace vb::app::ui
