// The list bar on the left of the main window (outList): groups of items,
// each with a key; captions come from the string table. Clicking an item
// reports its key; opening another group reports the change (the window
// plays a sound for it). The keyboard reaches it all: Tab to a group's
// header or its items, Space or Enter to open a group or use an item.
#pragma once

#include "help/ui/texts.h"

#include <QString>
#include <QToolBox>

class QListWidget;
class QListWidgetItem;

namespace vb::app::ui {

class ListBar : public QToolBox {
    Q_OBJECT
public:
    explicit ListBar(help::UiTexts uiText, QWidget* parent = nullptr);
    ~ListBar() override;

    // The program's groups and items (captions from the string table).
    void populate();

    void removeGroup(const QString& key);
    void removeListItem(const QString& key);
    bool hasGroup(const QString& key) const { return groupIndex(key) >= 0; }
    bool hasItem(const QString& key) const { return findItem(key) != nullptr; }
    // Shows one of "selection" / "single_company" first in the package group.
    void showTargetItem(const QString& key);

    QString currentGroupKey() const;
    // Opens the item's group and marks the item, without reporting a click.
    void selectItem(const QString& key);
    QString itemCaption(const QString& key) const;
    QStringList groupKeys() const;
    QStringList itemKeys(const QString& groupKey) const;

    // Behaves as a click on the item.
    void clickItem(const QString& key);

    // The width that shows every caption whole.
    int widthForCaptions() const;

signals:
    void itemClicked(const QString& key);
    void groupChanged(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* addGroup(const QString& key, int caption);
    void addItem(QListWidget* group, const QString& key, int caption, const char* icon);
    int groupIndex(const QString& key) const;
    QListWidgetItem* findItem(const QString& key) const;
    QListWidget* groupOf(const QListWidgetItem* item) const;

    QListWidgetItem* m_hiddenTarget = nullptr;  // the one of selection/single_company not shown
    help::UiTexts m_uiText;
    bool m_selecting = false;
};

}  // namespace vb::app::ui
