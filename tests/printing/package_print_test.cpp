// The package print flow: order of the targets, one job per copy, letters
// counted after the merge, the question before the labels, Cancel within a
// page, and errors that stop one target only. The device and the window
// side are recorded, so each case reads as the run a printer would see.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "foundation/text_table.h"
#include "printing/address_list.h"
#include "printing/package_print.h"

namespace vb::printing {
namespace {

using Log = std::vector<std::string>;

// A package of `count` companies "Co1" … whose letters are "letter:CoN";
// a letter of a company in longLetters has two pages, one in unreadable fails.
class FakePackage : public IPackageDocuments {
public:
    int count = 4;
    std::set<int> longLetters, unreadable;
    int CopyCount() override { return count; }
    Result<std::string> ResumeRtf() override { return std::string("resume"); }
    Result<std::string> LetterRtf(int index) override {
        const std::string company = "Co" + std::to_string(index + 1);
        if (unreadable.count(index + 1)) return Error{"the record of " + company + " cannot be read"};
        return "letter:" + company + (longLetters.count(index + 1) ? "+page" : "");
    }
    std::unique_ptr<IAddressList> Addresses() override {
        std::string text;
        for (int i = 1; i <= count; ++i) text += "Co" + std::to_string(i) + "\nStreet " + std::to_string(i) + "\n\n";
        return std::make_unique<CAddressFileList>(CAddressFileList::Parse(text));
    }
};

class FakeLabelPrinter : public ILabelPrinter {
public:
    FakeLabelPrinter(IAddressList& addresses, Log& log) : m_addresses(addresses), m_log(log) {}
    const CLabel& Label() const override { return m_label; }
    void PrintIt() override { m_log.push_back("label " + m_addresses.CompanyName()); }
    void NextOne() override { m_addresses.NextOne(); }
    bool More() override { return m_addresses.More(); }

private:
    IAddressList& m_addresses;
    Log& m_log;
    CLabel m_label;
};

// Pages: 1, or 2 for a document ending "+page". Documents named "bad" cannot
// be loaded; jobs of a name in refusedJobs cannot start.
class FakeDevice : public IPrintDevice {
public:
    Log log;
    std::set<std::string> refusedJobs;
    Result<int> Load(std::string_view rtf) override {
        if (rtf == "bad") return Error{"not a document"};
        log.push_back("load " + std::string(rtf));
        return rtf.ends_with("+page") ? 2 : 1;
    }
    Status BeginJob(const std::string& name) override {
        if (refusedJobs.count(name)) return Status::failure("the printer is offline");
        log.push_back("begin " + name);
        return {};
    }
    Status PrintPage(int page) override {
        log.push_back("page " + std::to_string(page));
        return {};
    }
    Result<std::unique_ptr<ILabelPrinter>> BeginLabelJob(IAddressList& addresses, const std::string& name) override {
        log.push_back("begin " + name);
        return std::unique_ptr<ILabelPrinter>(std::make_unique<FakeLabelPrinter>(addresses, log));
    }
    void EndJob() override { log.push_back("end"); }
    void AbortJob() override { log.push_back("abort"); }
};

// Cancel is pressed once the device log has `cancelAfter` entries.
class FakeFeedback : public IPrintFeedback {
public:
    explicit FakeFeedback(const FakeDevice& device) : m_device(device) {}
    std::size_t cancelAfter = SIZE_MAX;
    bool printLabels = true;
    Log shown;
    std::vector<int> percents;
    std::string question;
    void StartPrintingNewTarget(const std::string& name) override { shown.push_back("target " + name); }
    void StartPrintingNewDoc(const std::string& name, int percent) override {
        shown.push_back(name);
        percents.push_back(percent);
    }
    bool Cancelled() override { return m_device.log.size() >= cancelAfter; }
    bool AskToPrintLabels(const std::string& text) override {
        question = text;
        return printLabels;
    }
    void ShowError(const std::string& message) override { shown.push_back("error " + message); }

private:
    const FakeDevice& m_device;
};

class PackagePrintTest : public ::testing::Test {
protected:
    PackagePrintOutcome print(std::set<int> targets) {
        PackagePrintFlow flow(package, device, feedback, *texts);
        return flow.Print(targets);
    }
    std::unique_ptr<foundation::StringTable> texts =
        std::make_unique<foundation::StringTable>(std::move(*foundation::StringTable::FromResource()));
    FakePackage package;
    FakeDevice device;
    FakeFeedback feedback{device};
};

TEST_F(PackagePrintTest, ResumesThenOneMergedLetterPerCompanyThenTheLabels) {
    package.longLetters = {3};
    const PackagePrintOutcome outcome = print({kLabels, kCoverLetters, kResumes});
    EXPECT_EQ(device.log, (Log{"load resume",
                               "begin Resume 1 of 4", "page 1", "end", "begin Resume 2 of 4", "page 1", "end",
                               "begin Resume 3 of 4", "page 1", "end", "begin Resume 4 of 4", "page 1", "end",
                               "load letter:Co1", "begin Cover Letter 1 of 4", "page 1", "end",
                               "load letter:Co2", "begin Cover Letter 2 of 4", "page 1", "end",
                               // counted after the merge: this company's letter runs onto a second page
                               "load letter:Co3+page", "begin Cover Letter 3 of 4", "page 1", "page 2", "end",
                               "load letter:Co4", "begin Cover Letter 4 of 4", "page 1", "end",
                               "begin Labels", "label Co1", "label Co2", "label Co3", "label Co4", "end"}));
    EXPECT_EQ(outcome.jobs, 9);
    EXPECT_EQ(outcome.letterPages, 5);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(feedback.shown.front(), "target Resumes");
    EXPECT_EQ(feedback.shown[5], "target Cover Letters");
    EXPECT_EQ(feedback.shown[10], "target Labels");
    EXPECT_EQ(feedback.shown.back(), "Label 4 of 4");
    EXPECT_EQ(feedback.percents, (std::vector<int>{25, 50, 75, 100, 25, 50, 75, 100, 25, 50, 75, 100}));
    EXPECT_TRUE(feedback.question.find("make sure your printer has finished printing the cover letters and resumes") !=
                std::string::npos)
        << feedback.question;
}

TEST_F(PackagePrintTest, TheLabelQuestionDependsOnWhatElseIsPrintedAndCancelSkipsTheLabels) {
    EXPECT_EQ(LabelQuestion({kLabels}, *texts), texts->Text(kTextLabelsOnly));
    EXPECT_EQ(LabelQuestion({kResumes, kLabels}, *texts), texts->Text(kTextLabelsAfterDocuments));
    EXPECT_TRUE(texts->Text(kTextLabelsOnly)
                    .starts_with("Vitabrook will start printing your labels as soon as you click on the OK button."
                                 "\n\nMake sure that you removed the paper"));
    EXPECT_TRUE(texts->Text(kTextLabelsAfterDocuments).find("cover letters, remove the paper") != std::string::npos);

    feedback.printLabels = false;
    const PackagePrintOutcome outcome = print({kLabels});
    EXPECT_EQ(feedback.question, texts->Text(kTextLabelsOnly));
    EXPECT_TRUE(device.log.empty());
    EXPECT_EQ(outcome.jobs, 0);
    EXPECT_FALSE(outcome.cancelled);
}

TEST_F(PackagePrintTest, CancelDiscardsTheJobWithinAPageAndPrintsNothingFurther) {
    struct Case {
        const char* what;
        std::set<int> targets;
        std::size_t cancelAfter;  // device log entries before Cancel is seen
        Log tail;                 // the log's last entries
        int jobs;
    } cases[] = {
        // the second résumé copy has begun: its job is discarded before its page
        {"second résumé", {kResumes, kCoverLetters, kLabels}, 5, {"end", "begin Resume 2 of 4", "abort"}, 1},
        // within a two-page letter: page 1 printed, the job discarded before page 2
        {"two-page letter", {kCoverLetters}, 3, {"begin Cover Letter 1 of 4", "page 1", "abort"}, 0},
        // labels: one label printed, the label job discarded
        {"labels", {kLabels}, 2, {"begin Labels", "label Co1", "abort"}, 0},
    };
    for (const Case& c : cases) {
        FakeDevice runDevice;
        FakeFeedback runFeedback(runDevice);
        FakePackage runPackage;
        runPackage.longLetters = {1};
        runFeedback.cancelAfter = c.cancelAfter;
        PackagePrintFlow flow(runPackage, runDevice, runFeedback, *texts);
        const PackagePrintOutcome outcome = flow.Print(c.targets);
        EXPECT_TRUE(outcome.cancelled) << c.what;
        EXPECT_EQ(outcome.jobs, c.jobs) << c.what;
        ASSERT_GE(runDevice.log.size(), c.tail.size()) << c.what;
        EXPECT_EQ(Log(runDevice.log.end() - static_cast<long>(c.tail.size()), runDevice.log.end()), c.tail) << c.what;
        EXPECT_TRUE(runFeedback.question.empty() || c.targets == std::set<int>{kLabels}) << c.what;
    }
}

TEST_F(PackagePrintTest, AnErrorStopsItsTargetAndTheNextTargetPrints) {
    package.unreadable = {2};
    device.refusedJobs = {"Resume 1 of 4"};
    const PackagePrintOutcome outcome = print({kResumes, kCoverLetters, kLabels});
    ASSERT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(outcome.errors[0], "Error while printing the Resumes:\nthe printer is offline");
    EXPECT_EQ(outcome.errors[1], "Error while printing the Cover Letters:\nthe record of Co2 cannot be read");
    EXPECT_EQ(feedback.shown[2], "error " + outcome.errors[0]);
    // Letter 1 printed, letter 2 failed, the labels came all the same.
    EXPECT_EQ(device.log, (Log{"load resume", "load letter:Co1", "begin Cover Letter 1 of 4", "page 1", "end",
                               "begin Labels", "label Co1", "label Co2", "label Co3", "label Co4", "end"}));
    EXPECT_EQ(outcome.jobs, 2);
    EXPECT_FALSE(outcome.cancelled);
}

TEST_F(PackagePrintTest, OneCompanyPackagesPrintOneOfEachAndTheCurrentDocumentIsNoPackageTarget) {
    package.count = 1;
    const PackagePrintOutcome outcome = print({kCurrentDocument, kCoverLetters, kLabels});
    EXPECT_EQ(device.log, (Log{"load letter:Co1", "begin Cover Letter 1 of 1", "page 1", "end", "begin Labels",
                               "label Co1", "end"}));
    EXPECT_EQ(outcome.jobs, 2);
    EXPECT_EQ(PackageTargetsInOrder({kLabels, 7, kCurrentDocument, kResumes}), (std::vector<PrintTarget>{kResumes, kLabels}));
}

}  // namespace
}  // namespace vb::printing
