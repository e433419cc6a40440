/*
 * Reads and writes a document's page set-up as custom integer properties on the root frame's
 * format, so the twips values stay with the document itself. pageSetupOf reads each property and,
 * for any that is absent, takes that field from defaultPageSetup. setPageSetup writes all six
 * values back, copies the four margins onto the frame's layout margins and sets the document's
 * page size. Qt's paginated layout then follows that page size, and pageHeight reads it back.
 */
#include "editing/ui/page_layout.h"

#include <QTextFrame>

#include "editing/ui/document_properties.h"
#include "editing/ui/units.h"

namespace vb::editing {
namespace {

// Falls back one property at a time, so a document that stores only some values keeps the rest
// from the default.
int intProperty(const QTextFrameFormat& format, int property, int fallback) {
    return format.hasProperty(property) ? format.intProperty(property) : fallback;
}

}  // namespace

PageSetup defaultPageSetup() {
    PageSetup setup;
    setup.widthTwips = 12242;
    setup.heightTwips = 15842;
    setup.topMarginTwips = 1418;
    setup.bottomMarginTwips = 1418;
    setup.leftMarginTwips = 1701;
    setup.rightMarginTwips = 1701;
    return setup;
}

PageSetup pageSetupOf(const QTextDocument& document) {
    const QTextFrameFormat format = document.rootFrame()->frameFormat();
    const PageSetup fallback = defaultPageSetup();
    PageSetup setup;
    setup.widthTwips = intProperty(format, kPageWidthTwips, fallback.widthTwips);
    setup.heightTwips = intProperty(format, kPageHeightTwips, fallback.heightTwips);
    setup.leftMarginTwips = intProperty(format, kMarginLeftTwips, fallback.leftMarginTwips);
    setup.rightMarginTwips = intProperty(format, kMarginRightTwips, fallback.rightMarginTwips);
    setup.topMarginTwips = intProperty(format, kMarginTopTwips, fallback.topMarginTwips);
    setup.bottomMarginTwips = intProperty(format, kMarginBottomTwips, fallback.bottomMarginTwips);
    return setup;
}

void setPageSetup(QTextDocument& document, const PageSetup& setup) {
    // Starts from the existing frame format, so any other properties on the root frame survive the
    // update.
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    format.setProperty(kPageWidthTwips, setup.widthTwips);
    format.setProperty(kPageHeightTwips, setup.heightTwips);
    format.setProperty(kMarginLeftTwips, setup.leftMarginTwips);
    format.setProperty(kMarginRightTwips, setup.rightMarginTwips);
    format.setProperty(kMarginTopTwips, setup.topMarginTwips);
    format.setProperty(kMarginBottomTwips, setup.bottomMarginTwips);
    format.setLeftMargin(twipsToLayout(setup.leftMarginTwips));
    format.setRightMargin(twipsToLayout(setup.rightMarginTwips));
    format.setTopMargin(twipsToLayout(setup.topMarginTwips));
    format.setBottomMargin(twipsToLayout(setup.bottomMarginTwips));
    // The frame format is replaced only when something differs, so applying the same set-up again
    // leaves the frame untouched.
    if (format != document.rootFrame()->frameFormat()) document.rootFrame()->setFrameFormat(format);
    // The page size is set on every call, in layout units, so pagination and pageHeight match the
    // stored paper size.
    document.setPageSize(QSizeF(twipsToLayout(setup.widthTwips), twipsToLayout(setup.heightTwips)));
}

double pageHeight(const QTextDocument& document) { return document.pageSize().height(); }

}  // namespace vb::editing
