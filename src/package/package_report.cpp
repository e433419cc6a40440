#include "package/package_report.h"

#include "company/company_db.h"
#include "document/builtin_designs.h"
#include "document/rtf_driver.h"
#include "document/rtf_text.h"
#include "isis/gisis.h"
#include "package/company_merge.h"

namespace vb::package {
namespace {

// User text inside a character mark: RTF-escaped, and the characters of the
// mark and design languages turned into the stored-text codes that the
// final unescape turns back.
std::string markValue(std::string_view text) {
    return isis::GIsis::EscapeDesignChars(isis::GIsis::EscapeIsisChars(document::escapeRtfText(text)));
}

std::string longDate(std::string_view isoDate, const foundation::DateFormatter& dates) {
    foundation::CFecha date(dates);
    date.SetISODate(isoDate);
    return date.LongDate().empty() ? std::string(isoDate) : date.LongDate();
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

Result<std::string> BuildPackageReport(const PackageData& package, const foundation::TextTable& texts,
                                       const foundation::DateFormatter& dates, document::IRtfErrorReport* errorReport) {
    document::CRtfDriver driver;
    driver.SetErrorReport(errorReport);
    if (auto loaded = driver.LoadStyleSheetFromMemmory(document::dispatchInfoStyleSheet()); !loaded)
        return Result<std::string>::failure("The report style sheet cannot be read: " + loaded.error().message);
    driver.ParseFromMemmory(document::packageReportSpec());
    document::CRtfDoc& doc = driver.RtfObject();
    const auto fill = [&doc](std::string_view row, const std::string& text, std::string_view style = {}) {
        document::CRtfTableRow* found = doc.TableRows().Item(row);
        if (!found) return;
        document::CRtfTableCell* cell = found->TableCells().Item(document::kPackageReportTextCell);
        if (!cell) return;
        document::CRtfParagraph* paragraph = cell->Paragraphs().AddHead();
        paragraph->SetText(text);
        if (!style.empty()) paragraph->SetStyle(style);
    };
    const auto labelled = [&](std::string_view row, int label, const std::string& value) {
        fill(row, "<em=" + markValue(texts.Text(label) + " ") + "><cite=" + markValue(" " + value) + ">");
    };

    fill("title", "\\par " + markValue(texts.Text(kTextReportTitle)) + "\\par ", "title");
    fill("name", markValue(package.name), "header");
    const int kind = package.kind;
    if (kind != kDatabaseCompanies)
        fill("dispatch-type", "<em=" + markValue(texts.Text(IsWantAdKind(kind) ? kTextWantAd : kTextSolicitation)) + ">");
    const CompanyFacts& f = package.facts;
    labelled("job-title", kTextJobTitle, f.jobTitle);
    labelled("ref-code", kTextLabelRefCode, f.refCode);
    labelled("posted-in", kTextPostedIn, f.postedIn);
    labelled("company-name", kTextCompanyName, f.companyName);
    labelled("contact-position", kTextContactPosition, f.contactPosition);
    labelled("contact-name", kTextContactName, f.contactName);
    labelled("address", kTextAddress, replaceAll(f.address, "\n", ", "));
    if (kind == kDatabaseCompanies)
        fill("number", "<em=" + markValue(texts.Text(kTextNumber)) + "><cite=" +
                           markValue(" " + company::ThousandsFormat(static_cast<long>(package.targets.size()))) + ">");
    fill("created", "<em=" + markValue(texts.Text(kTextCreated)) + "><cite=" +
                        markValue(longDate(package.createDate, dates)) + ">");
    if (package.printDate.empty())
        fill("sent", "<em=" + markValue(texts.Text(kTextPrinted)) + "><warning=" +
                         markValue(texts.Text(kTextNeverPrinted)) + ">");
    else
        fill("sent", "<em=" + markValue(texts.Text(kTextPrinted)) + "><cite=" +
                         markValue(longDate(package.printDate, dates)) + ">");

    std::vector<std::string_view> removed;
    if (kind == kDatabaseCompanies)
        removed = {"dispatch-type", "job-title", "ref-code", "posted-in", "company-name", "contact-position",
                   "contact-name", "address"};
    else if (!IsWantAdKind(kind))
        removed = {"job-title", "ref-code", "posted-in", "contact-position", "contact-name"};
    for (std::string_view row : removed) doc.TableRows().Remove(row);

    return isis::GIsis::UnescapeDesignChars(isis::GIsis::UnescapeIsisChars(driver.Contents()));
}

}  // namespace vb::package
