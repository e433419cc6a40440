// CManager: the package manager dialog, one modal dialog in three modes —
// choose a stored package to open, type or choose a name to save the open
// package under, choose a package to delete. It lists the complete packages
// of the store (the open package is left out when deleting) and checks a
// typed name before it accepts: the characters a folder name cannot hold,
// the length, and a package of that name in any letter case (which is
// refused with "File %1 already exists."; the caller may then offer to
// replace it). It borrows the store.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vb::package {
class PackageStore;
}

namespace vb::package::ui {

class CManager : public QDialog {
    Q_OBJECT
public:
    enum Result { kAccepted = 1, kCancelled = 2 };

    CManager(help::UiTexts uiText, const PackageStore& store, bool hasDispatch, const QString& currentDispatchName,
             QWidget* parent = nullptr);

    // Each shows the dialog modally; 1 with the chosen name, or 2.
    int OpenDispatch(QString& name);
    int saveAs(QString& name);
    int DeleteDispatch(QString& name);

    // Shows information to the user (a message box unless a test replaces it).
    std::function<void(const QString&)> inform;
    // Runs the dialog; tests replace it to drive the dialog without a modal loop.
    std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };

    QListWidget* list() const { return m_list; }
    QLineEdit* nameBox() const { return m_name; }
    QPushButton* okButton() const { return m_ok; }
    // OK: checks and accepts (what the OK button and a double click do).
    void tryAccept();

private:
    enum class Mode { Open, SaveAs, Delete };
    int run(Mode mode, QString& name);
    void fill(Mode mode);
    bool checkName(const QString& name);

    help::UiTexts m_uiText;
    const PackageStore& m_store;
    bool m_hasDispatch;
    QString m_current;
    Mode m_mode = Mode::Open;
    QString m_chosen;
    QListWidget* m_list;
    QLabel* m_label;
    QLineEdit* m_name;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace vb::package::ui
