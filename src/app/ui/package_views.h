// The package views and commands of the main window: the target companies
// (views 3 and 11), the résumé (5), the cover letter (6) and the package
// report (8); File > New, Open, Save, Save as, Delete and the recent
// packages; the start dialog and the package manager. PackageViews listens
// to the package (IDispatchEvents) and keeps the window's facts, caption,
// list bar and recent list in step with it.
//
// Documents are handed to the package when the user leaves their view or
// saves, and only when the editor's document was changed, so viewing a
// document never asks to save. It borrows the window, the package, the
// store, the recent list and the company database; the shell owns them.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/recent_packages.h"
#include "company/company_db.h"
#include "help/ui/texts.h"
#include "package/dispatch.h"

class QDialog;

namespace vb::printing {
class CLabels;
}
namespace vb::package::ui {
class CManager;
}

namespace vb::app::ui {

class FMain;
class CInitial;

class PackageViews : public QObject, public package::IDispatchEvents {
    Q_OBJECT
public:
    PackageViews(FMain& window, package::CDispatch& dispatch, package::PackageStore& store, RecentPackages& recent,
                 company::ICompanyDB& database, QObject* parent = nullptr);

    // The label sheet types of the run: the package's type is chosen in the
    // labels view when the package opens and taken back when the view is left.
    void setLabels(printing::CLabels* labels) { m_labels = labels; }

    // Questions and messages (message boxes unless a test replaces them).
    // ask: Yes 1, No 0, Cancel -1.
    std::function<int(const QString& question)> ask;
    std::function<void(const QString& title, const QString& text)> error;
    // Run instead of the modal loop of the dialogs, when set.
    std::function<void(CInitial&)> startDialogShown;
    std::function<void(package::ui::CManager&)> managerShown;
    // Starts the new-package wizard for a package type (the shell's launcher).
    std::function<void(int packageType, const QString& sectorName)> newPackage;

    // File commands.
    void showStartDialog(const QString& tab);
    bool OpenDispatch(const QString& name);
    // Closes the open package (asking to save it) and starts the wizard.
    void NewDispatch(int packageType, const QString& sectorName);
    void save();
    void saveAs();
    void deletePackage();
    // Asks to save a changed package; false when the user cancels.
    bool closeOpenPackage();

    // Fills the central area for a package view; false leaves it to the window.
    bool fillView(int state);
    // Hands the shown document to the package when it was changed.
    void leaveView(int state);

    void CompanyChanged(package::CDispatch& sender, bool letCurrentName) override;
    void Created(package::CDispatch& sender) override;
    void SavedAs(package::CDispatch& sender) override;
    void Opened(package::CDispatch& sender) override;
    void Terminated(package::CDispatch& sender) override;
    void AddressListChanged(package::CDispatch&) override { showAddresses(); }
    void FinishedPrinting(package::CDispatch&) override {}

private:
    void wire();
    void updateFacts();
    void showPackage();
    void rememberRecent(const std::string& name);
    void showTargetCompany();
    void fillTargetList();
    void runManager(package::ui::CManager& manager);
    void showLabelType();
    void showAddresses();

    FMain& m_window;
    help::UiTexts m_uiText;
    package::CDispatch& m_dispatch;
    package::PackageStore& m_store;
    RecentPackages& m_recent;
    company::ICompanyDB& m_db;
    printing::CLabels* m_labels = nullptr;
    int m_shownLabel = 0;  // the label type chosen for the open package
    std::unique_ptr<printing::IAddressList> m_addresses;  // what the label sample shows
};

}  // namespace vb::app::ui
