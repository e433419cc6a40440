// The help folder's content, written at start from the texts built into the
// program: the script library the pages share ("library.js", rewritten at
// every start) and the help pages (written when missing, so pages the user
// or a later version put there are kept).
#pragma once

#include <QString>

namespace vb::help {

// Deletes and rewrites "library.js" in helpFolder; failures are ignored.
void WriteHelpScriptLibrary(const QString& helpFolder);

// Writes the missing help pages ("index.html", "howto.html", "support.html",
// "Glossary.html") into helpFolder, creating it; failures are ignored.
void WriteHelpPages(const QString& helpFolder);

}  // namespace vb::help
