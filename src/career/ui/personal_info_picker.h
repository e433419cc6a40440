// CVPersonalInfoPicker: the résumé-content picker. A check-box tree of every
// occurrence of the career record (shelf 0), grouped by category, with a
// title box and a contents box that show the node last clicked. The initial
// selection follows the user's job-search situation; CommitToShelf copies
// the checked occurrences to shelf 1 and prepares that copy for
// composition. The picker drives widgets its caller owns.
#pragma once

#include "foundation/clock.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"
#include "isis/space.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace vb::career::ui {

class CVPersonalInfoPicker final : public QObject {
    Q_OBJECT
public:
    static constexpr int kTagRole = Qt::UserRole;
    static constexpr int kOccurrenceRole = Qt::UserRole + 1;
    static constexpr int kKeyRole = Qt::UserRole + 2;

    CVPersonalInfoPicker(QTreeWidget& tree, QLineEdit& title, QPlainTextEdit& contents, isis::Space& space,
                         const foundation::TextTable& texts, QObject* parent = nullptr);

    // The node with that key ("personal_data", "honors", …), or null.
    QTreeWidgetItem* Node(const QString& key) const;
    // Checks (or unchecks) a node with the checking rules, as a click would.
    void setChecked(QTreeWidgetItem& node, bool checked);
    void Show(QTreeWidgetItem& node);

    // The checked occurrences and flags 101-107, prepared: what résumés are
    // composed from. Shelf 1 gets a copy when it fits a shelf; preparing
    // multiplies the experience, so an ordinary career often does not, and
    // shelf 1 is then left empty rather than holding an older selection.
    isis::Record CommitToShelf(const foundation::Settings& settings, const foundation::Clock& clock);

private:
    void build();
    void selectBySituation();
    QTreeWidgetItem* add(QTreeWidgetItem* parent, const QString& key, const QString& caption, int tag, int occurrence);
    void addSingle(QTreeWidgetItem* parent, const QString& key, int tag);
    void addGroup(QTreeWidgetItem* parent, const QString& key, int tag);
    QString format(int textNumber, int occurrence) const;
    bool hasContent(int tag, int occurrence) const;
    void checkSubtree(QTreeWidgetItem& node);
    void uncheckSubtree(QTreeWidgetItem& node);
    void settleAncestors(QTreeWidgetItem& node);
    void itemChanged(QTreeWidgetItem* item);

    QTreeWidget& m_tree;
    QLineEdit& m_title;
    QPlainTextEdit& m_contents;
    isis::Space& m_space;
    const foundation::TextTable& m_texts;
    bool m_updating = false;
};

}  // namespace vb::career::ui
