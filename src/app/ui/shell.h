// CShell runs the program's start-up around the main window and its
// shut-down: it owns the window for the run and uses the window-less
// start-up layer (GApp) for locations, files, settings and recent packages.
// Failures that end the program are reported through reportError (an
// error box unless a test replaces it); Start then answers false.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/g_app.h"
#include "app/ui/command_line.h"
#include "career/personal_info.h"
#include "foundation/text_table.h"
#include "isis/isis_application.h"

namespace vb::app::ui {

class FMain;
class CSplash;

class CShell : public QObject {
    Q_OBJECT
public:
    explicit CShell(GApp& app, QObject* parent = nullptr);
    ~CShell() override;

    // title, text of an error box.
    std::function<void(const QString&, const QString&)> reportError;
    // When false the splash window is not shown (tests, screenshots).
    bool showSplash = true;

    // The start-up sequence; false when the program must end.
    bool Start(const std::string& commandLine);

    FMain* window() const { return m_window.get(); }
    // The record-store engine of the run (after a successful Start).
    isis::IsisApplication* engine() const { return m_engine.get(); }
    // The option the command line asked for.
    StartOption startOption() const { return m_option; }

private:
    void setUpWindow();
    void processCommandLine(const std::string& commandLine);
    void shutDown();
    // Opens the career record when needed and starts (or raises) the career wizard.
    void runCareerWizard();

    GApp& m_app;
    std::unique_ptr<isis::IsisApplication> m_engine;
    std::unique_ptr<FMain> m_window;
    std::unique_ptr<CSplash> m_splash;
    std::unique_ptr<foundation::StringTable> m_texts;
    std::unique_ptr<career::CPersonalInfoComposite> m_career;
    StartOption m_option = StartOption::None;
};

}  // namespace vb::app::ui
