// Pictures of presentation packages made with vbpackage (next to this tool)
// and opened in the main window: a want ad's report, résumé, cover letter
// and company; a package for three companies of the sample database with its
// target companies and merged-letter source; the package manager and the
// start dialog.
#pragma once

class QDir;
class QString;

namespace vb::app::ui {
class CShell;
}

namespace vbshots {

// Writes package-want_ad-*.png, package-manager-*.png and
// package-start_dialog*.png; careerJson is the career the packages are
// composed from.
bool shootPackages(const QDir& dir, vb::app::ui::CShell& shell, const QString& careerJson);
// Writes package-companies-*.png with a shell started on the sample company database.
bool shootDatabasePackage(const QDir& dir, vb::app::ui::CShell& shell, const QString& careerJson);

}  // namespace vbshots
