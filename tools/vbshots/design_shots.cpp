#include "design_shots.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTreeWidget>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "career/g_personal_info.h"
#include "compose/composer.h"
#include "compose/ui/design_picker.h"
#include "editing/ui/rich_text_editor.h"
#include "foundation/resources.h"
#include "isis/gisis.h"
#include "shot.h"

namespace vbshots {
namespace {

using namespace vb;

std::string sub(std::initializer_list<std::pair<char, const char*>> parts) {
    std::string out;
    for (const auto& [code, text] : parts) out += std::string("^") + code + isis::GIsisFields::PrepareFieldText(text);
    return out;
}

isis::Record sampleCareer() {
    isis::Record r(1);
    for (isis::Tag tag = 102; tag <= 107; ++tag) r.add(tag, "nil");
    r.add(10, sub({{'n', "Maria"}, {'a', "Kowalczyk"}}));
    r.add(14, sub({{'s', "12 Alder Lane"}, {'z', "97201"}, {'v', "Portland"}, {'p', "OR"}}));
    r.add(20, sub({{'t', "Mobile"}, {'z', "(503) 555-0142"}}));
    r.add(24, "maria.k@example.com");
    r.add(50, isis::GIsisFields::PrepareFieldText(
                  "Certified accountant with nine years in audit and financial planning; known for clear reports "
                  "and for closing the books on time."));
    r.add(52, sub({{'a', "Accounting"}, {'b', "2019"}, {'c', "Cascade Health"}, {'e', "Lead the monthly close and the budget of a 400-bed hospital group."},
                   {'f', "Present"}, {'j', "Senior Accountant"}, {'q', "Cut the monthly close from nine days to five"},
                   {'r', "Saved $240,000 a year by renegotiating supplier terms"}}));
    r.add(52, sub({{'a', "Accounting"}, {'b', "2015"}, {'c', "Rose City Bank"}, {'e', "Prepared audits of forty branch offices."},
                   {'f', "2019"}, {'j', "Staff Auditor"}, {'q', "Found $1.2 million in duplicate payments"}}));
    r.add(52, sub({{'a', "Bookkeeping"}, {'b', "2012"}, {'c', "Alder & Sons"}, {'e', "Kept the ledgers of a family firm."},
                   {'f', "2015"}, {'j', "Bookkeeper"}}));
    r.add(41, sub({{'a', "2012"}, {'b', "B.S. in Accounting"}, {'c', "Portland State University"}, {'g', "3.7"}}));
    r.add(42, sub({{'a', "2016"}, {'b', "Certified Public Accountant"}, {'c', "Oregon Board of Accountancy"}}));
    r.add(60, sub({{'t', "Polish"}, {'z', "Fluent"}}));
    r.add(61, sub({{'t', "SAP"}, {'z', "Highly proficient"}}));
    r.add(61, sub({{'t', "Excel"}, {'z', "Highly proficient"}}));
    r.add(54, sub({{'n', "Daniel"}, {'a', "Okafor"}, {'j', "Controller"}, {'c', "Cascade Health"}, {'p', "(503) 555-0199"}}));
    r.add(67, isis::GIsisFields::PrepareFieldText("Oregon Society of CPAs award for young professionals, 2018"));
    return r;
}

constexpr double kDpi = 96;

// A composed document's first page, drawn at the given width in pixels.
QImage page(const std::string& rtf, int width) {
    editing::RichTextEditor editor;
    editor.load(QByteArray::fromStdString(rtf), editing::TextFormat::Rtf);
    const auto setup = editor.pageSetup();
    QImage full(static_cast<int>(setup.widthTwips / 1440.0 * kDpi), static_cast<int>(setup.heightTwips / 1440.0 * kDpi),
                QImage::Format_RGB32);
    full.setDotsPerMeterX(static_cast<int>(kDpi / 0.0254));
    full.setDotsPerMeterY(static_cast<int>(kDpi / 0.0254));
    full.fill(Qt::white);
    {
        QPainter painter(&full);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        editor.printPage(1, painter);
    }
    return width == full.width() ? full : full.scaledToWidth(width, Qt::SmoothTransformation);
}

bool save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "vbshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A design's family: its name up to " basic" or " condensed".
std::string familyOf(const std::string& design) {
    for (const char* variant : {" basic", " condensed"})
        if (const auto at = design.find(variant); at != std::string::npos) return design.substr(0, at);
    return design;
}

// Families, each with its designs in catalogue order.
std::map<std::string, std::vector<std::string>> builtFamilies(const compose::ThemeComposer& composer,
                                                              const compose::IDesignSource& designs) {
    std::map<std::string, std::vector<std::string>> families;
    for (const auto& [name, themes] : composer.Themes())
        if (!themes.empty() && designs.Design(themes.front().ResumeFilename()))
            families[familyOf(name)].push_back(name);
    return families;
}

// "Dark bars II" -> "Dark_bars_II": no blanks in file names.
QString fileWord(const std::string& family) { return QString::fromStdString(family).replace(QLatin1Char(' '), QLatin1Char('_')); }

// A composer over the sample career, ordinary situation, one-company package.
struct SampleComposer {
    SampleComposer() { settings.CreateSection("Conf"); }
    bool create() {
        if (!texts) return false;
        composer = std::make_unique<compose::ThemeComposer>(
            compose::ComposerServices{settings, clock, dates, *texts, designs, sheets, nullptr});
        isis::Record prepared = sampleCareer();
        career::GPersonalInfo::PrepareForComposition(prepared, settings, clock, *texts);
        compose::PackageFacts facts;
        facts.companyName = "Cascade Health";
        facts.contactName = "Ms. Ann Lee";
        facts.contactPosition = "Finance Director";
        facts.greeting = "Dear Ms. Lee:";
        return static_cast<bool>(composer->Create(std::move(prepared), facts, compose::PackageKind::OneCompany,
                                                  compose::kOrdinarySituation));
    }
    Result<foundation::StringTable> texts = foundation::StringTable::FromResource();
    foundation::MemorySettings settings;
    const foundation::FixedClock clock{std::chrono::year_month_day{std::chrono::year(2026), std::chrono::month(12),
                                                                   std::chrono::day(13)}};
    const foundation::EnglishDateFormatter dates;
    const compose::BuiltinDesigns designs;
    const compose::CStyleSheets sheets = compose::CStyleSheets::Builtin();
    std::unique_ptr<compose::ThemeComposer> composer;
};

}  // namespace

bool shootDesignPicker(const QDir& dir) {
    SampleComposer sample;
    if (!sample.create()) return false;
    compose::ui::DesignPicker picker(*sample.composer, *sample.texts);
    picker.resize(1100, 560);
    picker.show();
    bool ok = saveShot(picker, dir, QStringLiteral("design-picker-closed.png"));
    QTreeWidgetItem* design = picker.list()->topLevelItem(26);  // Icon basic  with highlighted dates
    design->setExpanded(true);
    picker.list()->scrollToItem(design, QAbstractItemView::PositionAtTop);
    QTreeWidgetItem* theme = design->child(5);
    picker.list()->setCurrentItem(theme);
    emit picker.list()->itemClicked(theme, 2);
    return saveShot(picker, dir, QStringLiteral("design-picker-open.png")) && ok;
}

bool shootDesignFamilies(const QDir& dir) {
    SampleComposer sample;
    if (!sample.create()) return false;
    compose::ThemeComposer& composer = *sample.composer;
    const compose::BuiltinDesigns& designs = sample.designs;

    // One colour scheme per family, so the pictures also show several sheets.
    const std::map<std::string, std::string> sheetOf = {
        {"Cross", "Atlantic"}, {"Professional", "Steel Frame"}, {"Centered", "Elegant"}, {"Icon", "Biblos"},
        {"Light bar", "Mint"}, {"Set square", "Calais"}, {"Dark bars", "Georgia"}, {"Dark bars II", "Steely"},
        {"Horizontal lines", "Traditional"}};
    bool ok = true;
    for (const auto& [family, names] : builtFamilies(composer, designs)) {
        const auto at = sheetOf.find(family);
        const std::string sheet = at == sheetOf.end() ? "Classical" : at->second;
        std::vector<QImage> thumbnails;
        for (const std::string& name : names) {
            const compose::CTheme* theme = composer.FindTheme(name, compose::Orientation::Chronological, sheet);
            const auto rtf = theme ? composer.getResume(*theme) : Result<std::string>::failure("no theme");
            if (!rtf) {
                std::fprintf(stderr, "vbshots: %s: %s\n", name.c_str(), rtf.message().c_str());
                ok = false;
                continue;
            }
            if (thumbnails.empty())
                ok = save(page(*rtf, static_cast<int>(8.5 * kDpi)), dir,
                          QStringLiteral("design-%1-page.png").arg(fileWord(family))) && ok;
            thumbnails.push_back(page(*rtf, 240));
        }
        if (thumbnails.empty()) continue;
        const int columns = std::min<int>(8, static_cast<int>(thumbnails.size()));
        const int rows = (static_cast<int>(thumbnails.size()) + columns - 1) / columns;
        const int gap = 12, w = thumbnails.front().width(), h = thumbnails.front().height();
        QImage sheetImage(columns * (w + gap) + gap, rows * (h + gap) + gap, QImage::Format_RGB32);
        sheetImage.fill(QColor(0xd8, 0xdc, 0xe0));
        QPainter painter(&sheetImage);
        for (std::size_t i = 0; i < thumbnails.size(); ++i) {
            const int x = gap + static_cast<int>(i % columns) * (w + gap), y = gap + static_cast<int>(i / columns) * (h + gap);
            painter.drawImage(x, y, thumbnails[i]);
        }
        painter.end();
        ok = save(sheetImage, dir, QStringLiteral("design-%1-variants.png").arg(fileWord(family))) && ok;
    }
    return ok;
}

}  // namespace vbshots
