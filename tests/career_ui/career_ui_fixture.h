// Shared set-up of the career window tests: a career record in a fresh data
// folder, the record as its file holds it, and answering the modal dialog
// that the next action opens.
#pragma once

#include "career/personal_info.h"
#include "isis/master_file.h"
#include "support/test_support.h"
#include "wizard/ui/wizard.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vb::career::ui::test {

class CareerRecordFixture : public testing::Test {
protected:
    CareerRecordFixture() : m_app(m_root.path()) { reopen(); }

    void reopen() {
        m_info.reset();
        std::filesystem::create_directories(m_app.resolve(CPersonalInfo::Folder(0)));
        auto info = CPersonalInfo::Create(m_app);
        EXPECT_TRUE(info.ok()) << info.message();
        ASSERT_TRUE(info.ok());
        m_info = std::move(*info);
    }

    // Shelf 0 replaced by these fields (escaped as the store keeps them) and saved.
    void storeRecord(std::initializer_list<std::pair<isis::Tag, std::string>> fields) {
        isis::Record record = m_info->Space().record(0);
        for (const auto& [tag, value] : fields) record.add(tag, value);
        ASSERT_TRUE(m_info->Space().put(0, std::move(record)).ok());
        ASSERT_TRUE(m_info->Save().ok());
    }

    // MFN 1 as the file holds it now.
    isis::Record stored() {
        auto space = isis::Space::open(m_app.resolve(CPersonalInfo::MasterFileName(0)));
        EXPECT_TRUE(space.ok()) << space.message();
        if (!space.ok()) return {};
        auto record = space->masterFile().read(1);
        EXPECT_TRUE(record.ok()) << record.message();
        return record.ok() ? *record : isis::Record();
    }

    static std::string first(const isis::Record& record, isis::Tag tag) {
        const std::string* value = record.occurrence(tag, 1);
        return value ? *value : std::string();
    }

    vb::test::TempDir m_root;
    isis::IsisApplication m_app;
    std::unique_ptr<CPersonalInfo> m_info;
};

// Runs answer on the modal dialog (not a wizard) the next action opens,
// polling the event loop until one shows. Watching stops when the returned
// object goes, so a dialog that never came cannot be answered later.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget&)> answer) : m_timer(std::make_unique<QTimer>()) {
        m_timer->setInterval(10);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this, answer] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(window);
                if (!dialog || !dialog->isVisible() || !dialog->isModal() || qobject_cast<wizard::CWizard*>(dialog))
                    continue;
                m_timer->stop();
                m_answered = true;
                answer(*dialog);
                return;
            }
        });
        m_timer->start();
    }
    bool answered() const { return m_answered; }

private:
    std::unique_ptr<QTimer> m_timer;
    bool m_answered = false;
};

inline std::unique_ptr<ModalAnswer> whenModalOpens(std::function<void(QWidget&)> answer) {
    return std::make_unique<ModalAnswer>(std::move(answer));
}

}  // namespace vb::career::ui::test
