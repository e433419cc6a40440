// The help folder's content, written at start from the texts built into the
// program: the script library the pages share ("library.js", rewritten at
// every start) and the help pages (written when missing, so pages the user
// or a later version put there are kept).
#pragma once

#include <QString>
#include <string_view>

namespace vb::help {

// Deletes and rewrites "library.js" in helpFolder; failures are ignored.
void WriteHelpScriptLibrary(const QString& helpFolder);

// Writes the missing help pages into helpFolder, creating it: "index.html",
// "howto.html", "support.html", "Glossary.html" and every page under
// resources/help/pages/ (subfolders kept), "$<AppName>" replaced by the
// program's name. Failures are ignored.
void WriteHelpPages(const QString& helpFolder);

// The pages that Help buttons, Help menu commands and help links open,
// relative to the help folder. A window with a Help button adds its page
// here (and its text under resources/help/pages/); the help tests check
// that each of them is written at start and that its links lead somewhere.
inline constexpr std::string_view kHelpPageNames[] = {
    "index.html",                     // Help > Contents (F1), the list bar's "Help"
    "howto.html",                     // Help > How to...?
    "support.html",                   // Help > Troubleshooting, the design-error dialog
    "Glossary.html",                  // start-page links
    "Cinitial.html",                  // start dialog for packages
    "CPreferences.html",              // Preferences
    "CTips.html",                     // the tip of the day
    "CPrint.html",                    // print dialog
    "CLabels.html",                   // label-type chooser
    "CNewLabel.html",                 // new label type
    "CExport.html",                   // saving documents as RTF, HTML, text
    "CEmail.html",                    // sending a package by e-mail
    "CCompanies.html",                // company browsing and keyword search
    "CSearch.html",                   // search wizard
    "CPackageManager.html",           // packages and the package report
    "ResumeFinishingTouch.html",      // after the new-package wizard
    "NewCorrespondence/NewSelection.html",
    "NewCorrespondence/NewCorrespondence0.html",
    "NewCorrespondence/NewCorrespondence1NoExperience.html",
    "NewCorrespondence/NewCorrespondence1LittleExperience.html",
    "NewCorrespondence/NewCorrespondence1LongExperience.html",
    "NewCorrespondence/NewCorrespondence1Old.html",
    "NewCorrespondence/NewCorrespondence2NoExperience.html",
    "NewCorrespondence/NewCorrespondence2LittleExperience.html",
    "NewCorrespondence/NewCorrespondence2LongExperience.html",
    "NewCorrespondence/NewCorrespondence2Old.html",
    "NewCorrespondence/NewCorrespondence3.html",
    "NewCorrespondence/NewCorrespondence4.html",
};

}  // namespace vb::help
