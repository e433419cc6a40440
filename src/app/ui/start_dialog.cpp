#include "app/ui/start_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vb::app::ui {
namespace {

constexpr int kTextCaption = 36028, kTextTitle = 36029, kTextWizardsTab = 36030, kTextWizardsTip = 36031,
              kTextSectorTab = 36032, kTextSectorTip = 36033, kTextRecentTab = 36034, kTextRecentTip = 36035,
              kTextAllTab = 36036, kTextAllTip = 36037, kTextDatabaseWizard = 36038, kTextWantAd = 36005,
              kTextSolicitation = 36006, kTextFields = 36039, kTextCount = 36040, kTextCreate = 36041,
              kTextOpen = 36018, kTextCancel = 36019, kTextHelp = 36042, kTextLoading = 36043;
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kTitleHeight = 64;

QIcon themed(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

}  // namespace

CInitial::CInitial(help::UiTexts uiText, company::ICompanyDB& database, bool hasCompanyDatabase,
                   QStringList recentPackages, QStringList allPackages, QWidget* parent)
    : QDialog(parent),
      m_uiText(uiText),
      m_db(database),
      m_hasCompanyDatabase(hasCompanyDatabase),
      m_recent(std::move(recentPackages)),
      m_all(std::move(allPackages)) {
    setObjectName(QStringLiteral("CInitial"));
    setWindowTitle(m_uiText(kTextCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, kTitleHeight + 8, 12, 12);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabStrip"));
    const auto addTab = [this](const char* key, int caption, int tip) {
        const int index = m_tabs->addTab(m_uiText(caption));
        m_tabs->setTabData(index, QString::fromLatin1(key));
        m_tabs->setTabToolTip(index, m_uiText(tip));
    };
    addTab("wizards", kTextWizardsTab, kTextWizardsTip);
    if (m_hasCompanyDatabase) addTab("to_specific_sector", kTextSectorTab, kTextSectorTip);
    addTab("recent", kTextRecentTab, kTextRecentTip);
    addTab("all", kTextAllTab, kTextAllTip);
    layout->addWidget(m_tabs);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstChoices"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(48, 48));
    m_list->setGridSize(QSize(170, 96));
    m_list->setWordWrap(true);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_sectors = new QTreeWidget(this);
    m_sectors->setObjectName(QStringLiteral("lstSectors"));
    m_sectors->setRootIsDecorated(false);
    m_sectors->setHeaderLabels({m_uiText(kTextFields), m_uiText(kTextCount)});
    m_sectors->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_sectors->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_sectors->header()->setStretchLastSection(false);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_sectors, 1);
    m_loading = new QLabel(m_uiText(kTextLoading), this);
    m_loading->hide();
    layout->addWidget(m_loading);

    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton(m_uiText(kTextHelp), this);
    buttons->addWidget(help);
    buttons->addStretch(1);
    m_action = new QPushButton(m_uiText(kTextCreate), this);
    m_action->setDefault(true);
    auto* cancel = new QPushButton(m_uiText(kTextCancel), this);
    buttons->addWidget(m_action);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(760, 480);  // the four tabs side by side

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int) { fill(); });
    connect(m_action, &QPushButton::clicked, this, &CInitial::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        if (helpRequested) helpRequested();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { choose(); });
    connect(m_sectors, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
    fill();
}

QString CInitial::currentTabKey() const { return m_tabs->tabData(m_tabs->currentIndex()).toString(); }

void CInitial::selectTab(const QString& key) {
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).toString() == key) m_tabs->setCurrentIndex(i);
    fill();
}

void CInitial::fill() {
    const QString key = currentTabKey();
    const bool sectors = key == u"to_specific_sector";
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_sectors->clear();
    m_list->setVisible(!sectors);
    m_sectors->setVisible(sectors);
    m_action->setText(m_uiText(key == u"recent" || key == u"all" ? kTextOpen : kTextCreate));
    const auto add = [this](const QIcon& icon, const QString& text, int tag) {
        auto* item = new QListWidgetItem(icon, text, m_list);
        item->setData(kTagRole, tag);
    };
    if (key == u"wizards") {
        if (m_hasCompanyDatabase)
            add(themed("system-search", QStyle::SP_FileDialogContentsView), m_uiText(kTextDatabaseWizard),
                kWizardDatabase);
        add(themed("mail-message-new", QStyle::SP_FileIcon), m_uiText(kTextWantAd), kWizardWantAd);
        add(themed("contact-new", QStyle::SP_FileDialogNewFolder), m_uiText(kTextSolicitation), kWizardSolicitation);
    } else if (sectors) {
        m_loading->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (const auto& [name, count] : m_db.CompaniesPerSector()) {
            auto* item = new QTreeWidgetItem(m_sectors, {QString::fromStdString(name), QString::number(count)});
            item->setData(0, kTagRole, kSector);
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        }
        QApplication::restoreOverrideCursor();
        m_loading->hide();
        if (m_sectors->topLevelItemCount()) m_sectors->setCurrentItem(m_sectors->topLevelItem(0));
    } else {
        const QIcon icon = themed("package-x-generic", QStyle::SP_DirIcon);
        for (const QString& name : key == u"recent" ? m_recent : m_all)
            if (!name.trimmed().isEmpty()) add(icon, name, kPackage);
    }
    if (m_list->count()) m_list->setCurrentRow(0);
    m_list->setUpdatesEnabled(true);
}

void CInitial::choose() {
    int tag = -1;
    QString text;
    if (m_sectors->isVisible()) {
        if (QTreeWidgetItem* item = m_sectors->currentItem()) tag = item->data(0, kTagRole).toInt(), text = item->text(0);
    } else if (QListWidgetItem* item = m_list->currentItem()) {
        tag = item->data(kTagRole).toInt();
        text = item->text();
    }
    if (tag < 0) {
        QApplication::beep();
        return;
    }
    hide();
    accept();
    switch (tag) {
        case kWizardDatabase: if (newDispatch) newDispatch(0, QString()); break;
        case kWizardSolicitation: if (newDispatch) newDispatch(2, QString()); break;
        case kWizardWantAd: if (newDispatch) newDispatch(1, QString()); break;
        case kSector: if (newDispatch) newDispatch(0, text); break;
        case kPackage: if (openDispatch) openDispatch(text); break;
        default: break;
    }
}

void CInitial::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab && event->modifiers() & Qt::ControlModifier) {
        m_tabs->setCurrentIndex((m_tabs->currentIndex() + 1) % m_tabs->count());
        return;
    }
    QDialog::keyPressEvent(event);
}

void CInitial::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The embossed title: the text in the dark shadow colour, then in the highlight colour a little above it.
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), kTitleHeight), palette().color(QPalette::Mid));
    const QString title = m_uiText(kTextTitle);
    QFont font(QStringLiteral("Verdana"));
    font.setWeight(QFont::ExtraBold);
    font.setPointSize(title.size() < 19 ? 24 : 20);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawText(QRect(16 + 3, 2, width(), kTitleHeight), Qt::AlignVCenter, title);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(QRect(16, 0, width(), kTitleHeight), Qt::AlignVCenter, title);
}

}  // namespace vb::app::ui
