/*
 * Builds the window's left-hand tool box of groups, each group a list widget whose items carry a
 * string key in their user-role data, and turns clicks, key presses and group changes into the
 * itemClicked and groupChanged signals. Groups are found by a "key" property on their list widget
 * and items by scanning every list, so removing groups or items needs no other bookkeeping.
 * m_selecting mutes both signals while selectItem moves the current group and item. One item built
 * in populate stays out of every list until showTargetItem swaps it with the first item of the
 * package group.
 */
#include "app/ui/list_bar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>

#include "app/app_texts.h"

#include <algorithm>

namespace vb::app::ui {
namespace {

// The item data role that holds the key itemClicked reports.
constexpr int kKeyRole = Qt::UserRole;

// The edge of every item icon in pixels; widthForCaptions also adds it to each item's width.
constexpr int kIconSize = 32;

QString keyOf(const QWidget* widget) { return widget->property("key").toString(); }

// Theme icons come in a few fixed sizes (24, 32, 48 …); every item gets the
// same size, drawn from the largest picture the theme has.
QIcon uniformIcon(const char* name) {
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(name));
    // Asking for four times the target size, 128 by 128, gets the largest picture the theme has up
    // to that, which is then scaled down; with no picture, the themed icon is returned unchanged.
    const QPixmap large = themed.pixmap(QSize(4 * kIconSize, 4 * kIconSize));
    if (large.isNull()) return themed;
    return QIcon(large.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

ListBar::ListBar(help::UiTexts uiText, QWidget* parent) : QToolBox(parent), m_uiText(uiText) {
    setObjectName(QStringLiteral("outList"));
    // Group changes made inside selectItem are not reported.
    connect(this, &QToolBox::currentChanged, this, [this](int) {
        if (!m_selecting) emit groupChanged(currentGroupKey());
    });
}

// The held-out item is in no list widget, so no Qt parent deletes it; the shown items are deleted
// with their lists.
ListBar::~ListBar() {
    delete m_hiddenTarget;
}

QListWidget* ListBar::addGroup(const QString& key, int caption) {
    auto* list = new QListWidget(this);
    // keyOf reads this property back to find the group by key.
    list->setProperty("key", key);
    list->setIconSize(QSize(kIconSize, kIconSize));
    // The filter lets Enter and Space on an item act as a click.
    list->installEventFilter(this);
    list->setSpacing(4);
    list->setWordWrap(true);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!m_selecting) emit itemClicked(item->data(kKeyRole).toString());
    });
    QToolBox::addItem(list, m_uiText(caption));
    // The group headers take the keyboard focus too: Tab reaches them, Space
    // or Enter opens the group.
    for (auto* header : findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        // QToolBox makes a header button for each page; the focus-policy test skips headers
        // already set up, so each header gets the filter once although every call scans them all.
        if (header->focusPolicy() != Qt::StrongFocus) {
            header->setFocusPolicy(Qt::StrongFocus);
            header->installEventFilter(this);
        }
    }
    return list;
}

bool ListBar::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; every other event goes on to QToolBox.
    if (event->type() != QEvent::KeyPress) return QToolBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // A key on a list with no current item falls through to the header test and then to QToolBox.
    if (auto* list = qobject_cast<QListWidget*>(watched); list && press && list->currentItem()) {
        // Enter or Space on an item does what a click does.
        if (!m_selecting) emit itemClicked(list->currentItem()->data(kKeyRole).toString());
        // The press is consumed even while selecting, so the list does not act on it as well.
        return true;
    }
    if (auto* header = qobject_cast<QAbstractButton*>(watched); header && press) {
        header->click();
        // The opened group's items are next: the first is current, ready for Enter.
        if (auto* list = qobject_cast<QListWidget*>(currentWidget())) {
            if (!list->currentItem() && list->count() > 0) list->setCurrentRow(0);
            list->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    return QToolBox::eventFilter(watched, event);
}

// E.g. a header whose text is 80 px wide needs 104; an item whose text is 100 px needs 100 + 32 +
// 28 = 160, so the result is 160.
int ListBar::widthForCaptions() const {
    // Group headers: text and the header's own padding; items: icon, text
    // and the list's spacing and frame.
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)) + 24);
        // The cast relies on every page being a list widget made by addGroup.
        const auto* list = static_cast<const QListWidget*>(widget(i));
        for (int row = 0; row < list->count(); ++row)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(row)->text()) + kIconSize + 28);
    }
    return widest;
}

void ListBar::addItem(QListWidget* group, const QString& key, int caption, const char* icon) {
    // Constructing the item with group as its list puts it in that list, which then owns it.
    auto* item = new QListWidgetItem(uniformIcon(icon), m_uiText(caption), group);
    item->setData(kKeyRole, key);
}

void ListBar::populate() {
    QListWidget* start = addGroup(QStringLiteral("start_here"), kTextStartHereGroup);
    addItem(start, QStringLiteral("get_started"), kTextGetStartedItem, "go-home");
    addItem(start, QStringLiteral("help"), kTextHelpItem, "help-browser");
    addItem(start, QStringLiteral("guide"), kTextGuideTitle, "x-office-document");

    QListWidget* companies = addGroup(QStringLiteral("companies"), kTextCompaniesGroup);
    addItem(companies, QStringLiteral("display_company"), kTextBrowseCompaniesItem, "system-file-manager");
    addItem(companies, QStringLiteral("search_company"), kTextSearchCompaniesItem, "system-search");

    QListWidget* dispatch = addGroup(QStringLiteral("dispatch"), kTextPackageGroup);
    addItem(dispatch, QStringLiteral("selection"), kTextTargetCompaniesItem, "x-office-address-book");
    addItem(dispatch, QStringLiteral("cover_letter"), kTextCoverLetterItem, "mail-message-new");
    addItem(dispatch, QStringLiteral("resume"), kTextResumeItem, "x-office-document");
    addItem(dispatch, QStringLiteral("labels"), kTextLabelsItem, "printer");
    addItem(dispatch, QStringLiteral("display_dispatch_info"), kTextPackageReportItem, "document-properties");
    // The single-company item gets no list: it waits in m_hiddenTarget until showTargetItem swaps
    // it in.
    auto* single = new QListWidgetItem(uniformIcon("contact-new"), m_uiText(kTextSingleCompanyItem));
    single->setData(kKeyRole, QStringLiteral("single_company"));
    m_hiddenTarget = single;

    QListWidget* career = addGroup(QStringLiteral("personal_info"), kTextCareerGroup);
    addItem(career, QStringLiteral("display_personal_info"), kTextCareerReportItem, "user-info");
}

int ListBar::groupIndex(const QString& key) const {
    for (int i = 0; i < count(); ++i) {
        if (keyOf(widget(i)) == key) return i;
    }
    // -1 means no group has the key.
    return -1;
}

// Groups and then rows are scanned in order, and the first item with the key is returned, or null.
QListWidgetItem* ListBar::findItem(const QString& key) const {
    for (int i = 0; i < count(); ++i) {
        auto* list = static_cast<QListWidget*>(widget(i));
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(kKeyRole).toString() == key) return list->item(row);
        }
    }
    return nullptr;
}

QListWidget* ListBar::groupOf(const QListWidgetItem* item) const {
    return item ? item->listWidget() : nullptr;
}

void ListBar::removeGroup(const QString& key) {
    const int index = groupIndex(key);
    if (index < 0) return;
    QWidget* page = widget(index);
    // removeItem only takes the page out of the tool box, so it is deleted here.
    QToolBox::removeItem(index);
    delete page;
}

void ListBar::removeListItem(const QString& key) {
    // Deleting a QListWidgetItem also takes it out of its list.
    if (QListWidgetItem* item = findItem(key)) delete item;
}

void ListBar::showTargetItem(const QString& key) {
    QListWidgetItem* shown = findItem(key);
    // Nothing happens when the key is already shown, nothing is held out, or the held item has
    // another key.
    if (shown || !m_hiddenTarget || m_hiddenTarget->data(kKeyRole).toString() != key) return;
    const int group = groupIndex(QStringLiteral("dispatch"));
    if (group < 0) return;
    auto* list = static_cast<QListWidget*>(widget(group));
    // Row 0 of the package group is taken out and held, and the held item goes in its place; e.g.
    // after populate, showTargetItem("single_company") puts single_company first and holds
    // selection for the next swap.
    QListWidgetItem* other = list->takeItem(0);
    list->insertItem(0, m_hiddenTarget);
    m_hiddenTarget = other;
}

QString ListBar::currentGroupKey() const {
    return currentWidget() ? keyOf(currentWidget()) : QString();
}

void ListBar::selectItem(const QString& key) {
    QListWidgetItem* item = findItem(key);
    if (!item) return;
    // The flag mutes groupChanged and itemClicked while the current group and item change.
    m_selecting = true;
    setCurrentWidget(groupOf(item));
    groupOf(item)->setCurrentItem(item);
    m_selecting = false;
}

QString ListBar::itemCaption(const QString& key) const {
    const QListWidgetItem* item = findItem(key);
    return item ? item->text() : QString();
}

QStringList ListBar::groupKeys() const {
    QStringList keys;
    for (int i = 0; i < count(); ++i) keys << keyOf(widget(i));
    return keys;
}

QStringList ListBar::itemKeys(const QString& groupKey) const {
    QStringList keys;
    const int index = groupIndex(groupKey);
    if (index < 0) return keys;
    const auto* list = static_cast<QListWidget*>(widget(index));
    for (int row = 0; row < list->count(); ++row) keys << list->item(row)->data(kKeyRole).toString();
    return keys;
}

// The group change made by selectItem is not reported; itemClicked is emitted after the item is
// marked.
void ListBar::clickItem(const QString& key) {
    if (QListWidgetItem* item = findItem(key)) {
        selectItem(key);
        emit itemClicked(item->data(kKeyRole).toString());
    }
}

}  // namespace vb::app::ui
