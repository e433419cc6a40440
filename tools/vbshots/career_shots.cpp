#include "career_shots.h"

#include "career/personal_info.h"
#include "career/ui/choosers.h"
#include "career/ui/detail_dialogs.h"
#include "career/ui/personal_info_controller.h"
#include "career/ui/personal_info_picker.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "shot.h"
#include <filesystem>

namespace vbshots {
namespace {

using namespace vb;

// A record as a user in mid-career would have filled it in.
isis::Record sampleRecord(isis::Record record) {
    const std::pair<isis::Tag, const char*> fields[] = {
        {10, "^d^nMaria^aKowalczyk^s"}, {12, "MK"},
        {14, "^s12 Alder Lane^z97201^vPortland^pOR^cUnited States"},
        {20, "^tMobile^z(503) 555-0147"}, {20, "^tHome^z(503) 555-0102"},
        {24, "maria.kowalczyk@example.com"}, {26, "www.example.com/maria"},
        {40, "^a1996^bHigh school diploma^cLincoln High School, Portland"},
        {41, "^a2001^bBSc Business Administration^cPortland State University^g3.6^o4.0^m3.8^n4.0"},
        {42, "^a2019^bCertified Payroll Professional^cAmerican Payroll Association^h6 months"},
        {50, "Payroll and accounts specialist with twenty years of experience in retail and health care. "
             "Known for accurate, on-time work and for explaining numbers clearly to managers and staff."},
        {52, "^aAccounting^b2012^cRiverside Medical Group^eRan payroll for 420 employees\r\n"
             "Prepared monthly reports for the board^fPresent^jPayroll Supervisor"
             "^qCut payroll errors by 80% in the first year^rIntroduced direct deposit for all staff"},
        {52, "^aBookkeeping^b2001^cHarbor Outfitters^eAccounts payable and receivable^f2012^jBookkeeper"},
        {60, "^tPolish^zNative"}, {60, "^tEnglish^zFluent"}, {60, "^tSpanish^zConversational"},
        {61, "^tMicrosoft Excel^zExpert"}, {61, "^tQuickBooks^zAdvanced"},
        {62, "^aM. Kowalczyk^dFive habits of error-free payroll^sPayroll Today, 2021"},
        {63, "^aNorthwest Payroll Conference^lSeattle^d2023^pSpeaker"},
        {54, "^d^nJohn^aReyes^s^cRiverside Medical Group^jChief Financial Officer^p(503) 555-0190"
             "^ejohn.reyes@example.com"},
        {67, "Employee of the Year, Riverside Medical Group, 2018"},
        {66, "Treasurer of the Alder Street Community Garden"},
        {68, "Two summers working in the family business in Kraków"},
        {102, "nil"}, {103, "nil"}, {104, "nil"}, {105, "nil"}, {106, "nil"}, {107, "nil"}};
    for (const auto& [tag, value] : fields) record.add(tag, value);
    return record;
}

bool shootDialogs(const help::UiTexts& uiText, const QDir& dir) {
    career::ui::CNameDetails name(uiText);
    name.Create(QStringLiteral("Dr."), QStringLiteral("Maria"), QStringLiteral("Kowalczyk"), QString(),
                {QStringLiteral("Dr"), QStringLiteral("Mr"), QStringLiteral("Mrs"), QStringLiteral("Ms")},
                {QStringLiteral("Jr"), QStringLiteral("Sr"), QStringLiteral("PhD")});
    name.show();
    bool ok = vbshots::saveShot(name, dir, QStringLiteral("name-details.png"));

    career::ui::CAddressDetails address(uiText);
    address.Fill(QStringLiteral("12 Alder Lane\nApartment 4"), QStringLiteral("97201"), QStringLiteral("Portland"),
                 QStringLiteral("OR"), QStringLiteral("United States"));
    address.show();
    ok = vbshots::saveShot(address, dir, QStringLiteral("address-details.png")) && ok;

    career::ui::CSkillHeadingsPicker skills(uiText);
    skills.show();
    if (QTreeWidgetItem* first = skills.Tree()->topLevelItem(0)) {
        first->setExpanded(true);
        skills.Tree()->setCurrentItem(first->child(2));
    }
    ok = vbshots::saveShot(skills, dir, QStringLiteral("skill-headings-picker.png")) && ok;
    return ok;
}

bool shootPicker(const help::UiTexts& uiText, career::CPersonalInfo& info, const QDir& dir) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Résumé content"));
    auto* layout = new QHBoxLayout(&window);
    auto* tree = new QTreeWidget(&window);
    auto* side = new QVBoxLayout;
    auto* title = new QLineEdit(&window);
    auto* contents = new QPlainTextEdit(&window);
    side->addWidget(title);
    side->addWidget(contents, 1);
    layout->addWidget(tree, 3);
    layout->addLayout(side, 2);
    career::ui::CVPersonalInfoPicker picker(*tree, *title, *contents, info.Space(), uiText.table());
    if (QTreeWidgetItem* jobs = picker.Node(QStringLiteral("employment_experience"))) {
        tree->setCurrentItem(jobs->child(0));
        picker.Show(*jobs->child(0));
    }
    window.resize(760, 520);
    window.show();
    return vbshots::saveShot(window, dir, QStringLiteral("resume-content-picker.png"));
}

}  // namespace

bool shootCareerWizard(const help::UiTexts& uiText, const QDir& dir) {
    QTemporaryDir data;
    if (!data.isValid()) return false;
    isis::IsisApplication app(data.path().toStdString());
    std::filesystem::create_directories(app.resolve(career::CPersonalInfo::Folder(0)));
    auto info = career::CPersonalInfo::Create(app);
    if (!info.ok()) {
        std::fprintf(stderr, "vbshots: %s\n", info.message().c_str());
        return false;
    }
    career::CPersonalInfo& record = **info;
    if (!record.Space().put(0, sampleRecord(record.Space().record(0))).ok() || !record.Save().ok()) return false;

    bool ok = true;
    {
        career::ui::CPersonalInfoController controller(uiText, record,
                                                       QDir(data.path()).filePath(QStringLiteral("help")));
        controller.AskToSave = [] { return false; };
        controller.Create();
        wizard::CWizard* wizard = controller.WizardContainer();
        for (int step = 1; step <= wizard->StepCount(); ++step) {
            if (step > 1) wizard->stepForward();
            ok = vbshots::saveShot(*wizard, dir, QStringLiteral("career-wizard-step-%1.png").arg(step)) && ok;
        }
    }
    ok = shootDialogs(uiText, dir) && ok;
    return shootPicker(uiText, record, dir) && ok;
}

}  // namespace vbshots
