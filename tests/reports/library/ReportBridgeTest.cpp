#include "reports/library/ReportBridge.h"

#include "core/CcReportElement.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace testing_support;
using namespace report_messages;

namespace {

// Records every call of the bridge as one line; writes its document file at
// Prepare and Run, as an action does.
struct Log {
    QStringList calls;
};

class FakeAction final : public iReportAction {
public:
    FakeAction(Log& log, QString document) : m_log(log), m_document(std::move(document)) {}
    QString throwIn; // the call that throws
    QString nameAttribute;
    bool writesDocument = true;

    QString GetDocumentFile() override { return m_document; }
    QString GetDefaultName() override { return QStringLiteral("default"); }
    QString GetNameAttribute() override { return nameAttribute; }
    void Prepare(iReportElement* root, const QString&, const QString& name, const QString&, const QString&,
                 const QString&) override
    {
        Call(QStringLiteral("Prepare ") + name + u' ' + Name(root));
        Write();
    }
    void SetElement(iReportElement* element) override { Call(QStringLiteral("SetElement ") + Name(element)); }
    void Run(iReportElement* root, const QString&, const QString& name, const QString&, const QString&,
             const QString&) override
    {
        Write();
        Call(QStringLiteral("Run ") + name + u' ' + Name(root));
    }
    void Output(iReportElement* element, const QString& document, int, const QString& outputName, int) override
    {
        EXPECT_EQ(document, m_document);
        Call(QStringLiteral("Output ") + Name(element) + QStringLiteral(" as '") + outputName + u'\'');
    }

private:
    static QString Name(iReportElement* e) { return e ? QString::fromStdString(e->GetAttribute("Id")) : "none"; }
    void Call(const QString& line)
    {
        m_log.calls << line;
        if (line.startsWith(throwIn) && !throwIn.isEmpty())
            throw std::runtime_error("action");
    }
    void Write()
    {
        if (writesDocument) {
            ASSERT_TRUE(writeFile(m_document, "doc"));
        }
    }
    Log& m_log;
    QString m_document;
};

class FakeHost final : public ReportActionHost {
public:
    FakeHost(Log& log, FakeAction& action) : m_log(log), m_action(action) {}
    bool load = true, entry = true, pool = true, create = true;

    bool Load(const QString&) override { return Say("Load", load); }
    bool HasFactoryPool() override { return Say("Entry", entry); }
    bool GetFactoryPool() override { return Say("Pool", pool); }
    iReportAction* CreateObject(int zero, const char* name) override
    {
        EXPECT_EQ(zero, 0);
        EXPECT_STREQ(name, "CcReportAction");
        return Say("Create", create) ? &m_action : nullptr;
    }
    void ReleaseObject(iReportAction* object) override
    {
        m_log.calls << (object ? QStringLiteral("Release") : QStringLiteral("Release none"));
    }
    void Unload() override { m_log.calls << QStringLiteral("Unload"); }

private:
    bool Say(const char* what, bool answer)
    {
        m_log.calls << QString::fromLatin1(what);
        return answer;
    }
    Log& m_log;
    FakeAction& m_action;
};

class ReportBridgeTest : public ::testing::Test {
protected:
    ReportBridgeTest() : action(log, dir.file(QStringLiteral("~NB_ind_1.xml"))), host(log, action)
    {
        folders = {QStringLiteral("lib"),
                   QStringLiteral("xml"),
                   QStringLiteral("NB_ind.xml"),
                   QStringLiteral("ini"),
                   dir.path(),
                   dir.path()};
    }
    std::unique_ptr<CcReportElement> Tree(const char* id, const char* fileName = nullptr)
    {
        auto e = std::make_unique<CcReportElement>();
        e->SetAttribute("Id", id);
        if (fileName)
            e->SetAttribute("ReportFileName", fileName);
        return e;
    }
    // The one box shown, or the empty text.
    QString Box()
    {
        if (ui.messages.shown().isEmpty())
            return {};
        EXPECT_EQ(ui.messages.shown().size(), 1);
        const ui::MessageRequest& box = ui.messages.shown().front();
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.icon, ui::MsgIcon::Error);
        return box.text;
    }
    void ExpectBox(const QString& text)
    {
        if (!text.isEmpty())
            ui.messages.expect(text);
    }

    ScopedScriptedUi ui;
    TempDir dir;
    Log log;
    FakeAction action;
    FakeHost host;
    ReportFolders folders;
};

TEST_F(ReportBridgeTest, SingleRunSteps)
{
    const struct {
        const char* what;
        void (*set)(FakeHost&, FakeAction&);
        QStringList calls;
        QString box;
    } cases[] = {
        {"done: the document file is deleted",
         [](FakeHost&, FakeAction&) {},
         {"Load", "Entry", "Pool", "Create", "Run NB_ind.xml r", "Release", "Unload"},
         {}},
        {"no library", [](FakeHost& h, FakeAction&) { h.load = false; }, {"Load"}, kNoLibrary},
        {"no entry", [](FakeHost& h, FakeAction&) { h.entry = false; }, {"Load", "Entry", "Unload"}, kNoEntry},
        {"no pool", [](FakeHost& h, FakeAction&) { h.pool = false; }, {"Load", "Entry", "Pool", "Unload"}, kNoPool},
        {"no action",
         [](FakeHost& h, FakeAction&) { h.create = false; },
         {"Load", "Entry", "Pool", "Create", "Release none", "Unload"},
         kNoAction},
        {"the action throws",
         [](FakeHost&, FakeAction& a) { a.throwIn = QStringLiteral("Run"); },
         {"Load", "Entry", "Pool", "Create", "Run NB_ind.xml r", "Release", "Unload"},
         kOutputFailed},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        ScopedScriptedUi caseUi;
        Log caseLog;
        FakeAction caseAction(caseLog, dir.file(QStringLiteral("~NB_ind_1.xml")));
        FakeHost caseHost(caseLog, caseAction);
        tc.set(caseHost, caseAction);
        if (!tc.box.isEmpty())
            caseUi.messages.expect(tc.box);
        auto root = Tree("r");
        // What the run answers is what the box says: done without one, failed with one.
        EXPECT_EQ(CreateReportFromDLL(caseHost, root.get(), folders), tc.box.isEmpty());
        EXPECT_EQ(caseLog.calls, tc.calls);
        EXPECT_EQ(caseUi.messages.shown().size(), tc.box.isEmpty() ? 0 : 1);
        if (!tc.box.isEmpty()) {
            EXPECT_EQ(caseUi.messages.shown().front().caption, kCaption);
            EXPECT_EQ(caseUi.messages.shown().front().icon, ui::MsgIcon::Error);
        }
        EXPECT_FALSE(QFile::exists(caseAction.GetDocumentFile())) << "no work file stays, whatever ended the run";
    }
}

TEST_F(ReportBridgeTest, NoTreeLoadsNothingAndSaysSo)
{
    ui.messages.expect(kNoData);
    ui.messages.expect(kNoData);
    ui.messages.expect(kNoData);
    EXPECT_FALSE(CreateReportFromDLL(host, nullptr, folders));
    EXPECT_FALSE(CreateReportsFromDLL(host, {}, folders));
    CcReportCreator creator(host);
    EXPECT_FALSE(creator.Prepare(nullptr, folders));
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(ui.messages.shown().size(), 3);
}

TEST_F(ReportBridgeTest, AListOfOneIsASingleRun)
{
    auto a = Tree("a");
    CreateReportsFromDLL(host, {a.get()}, folders);
    EXPECT_EQ(log.calls, (QStringList{"Load", "Entry", "Pool", "Create", "Run NB_ind.xml a", "Release", "Unload"}));
    EXPECT_EQ(Box(), QString());
}

TEST_F(ReportBridgeTest, AListRunNamesEachOutput)
{
    const struct {
        const char* what;
        QString nameAttribute;
        QStringList outputs;
    } cases[] = {
        {"by the naming attribute; none gives the empty name",
         QStringLiteral("ReportFileName"),
         {"Output a as 'first'", "Output b as ''", "Output c as 'third'"}},
        {"no naming attribute: the default name",
         {},
         {"Output a as 'default'", "Output b as 'default'", "Output c as 'default'"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        log.calls.clear();
        action.nameAttribute = tc.nameAttribute;
        auto a = Tree("a", "first"), b = Tree("b"), c = Tree("c", "third");
        EXPECT_TRUE(CreateReportsFromDLL(host, {a.get(), b.get(), c.get()}, folders));
        QStringList expected{"Load", "Entry", "Pool", "Create", "Prepare NB_ind.xml a"};
        for (int i = 0; i < 3; ++i)
            expected << QStringLiteral("SetElement ") + QString(QChar(u'a' + i)) << tc.outputs[i];
        expected << "Release"
                 << "Unload";
        EXPECT_EQ(log.calls, expected);
        EXPECT_FALSE(QFile::exists(action.GetDocumentFile()));
    }
    EXPECT_EQ(Box(), QString());
}

TEST_F(ReportBridgeTest, AListRunWhoseOutputThrowsSaysSoAndAnswersFailed)
{
    action.throwIn = QStringLiteral("Output");
    ui.messages.expect(kOutputFailed);
    auto a = Tree("a"), b = Tree("b");
    EXPECT_FALSE(CreateReportsFromDLL(host, {a.get(), b.get()}, folders));
    EXPECT_EQ(Box(), kOutputFailed);
    EXPECT_FALSE(QFile::exists(action.GetDocumentFile())) << "the work file goes with the failed run";
}

TEST_F(ReportBridgeTest, AListRunWithoutADocumentFileOutputsNothingAndSaysNothing)
{
    action.writesDocument = false;
    auto a = Tree("a"), b = Tree("b");
    CreateReportsFromDLL(host, {a.get(), b.get()}, folders);
    EXPECT_EQ(log.calls, (QStringList{"Load", "Entry", "Pool", "Create", "Prepare NB_ind.xml a", "Release", "Unload"}));
    EXPECT_EQ(Box(), QString());
}

TEST_F(ReportBridgeTest, AnOutputOfAnUnpreparedHolderIsRefused)
{
    ui.messages.expect(kNotPrepared);
    CcReportCreator creator(host);
    auto a = Tree("a");
    EXPECT_FALSE(creator.Output(a.get()));
    EXPECT_EQ(Box(), kNotPrepared);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(ReportBridgeTest, TheHolderOutlivesItsFirstTreeAndCleansUpWhenDestroyed)
{
    action.nameAttribute = QStringLiteral("ReportFileName");
    {
        CcReportCreator creator(host);
        auto first = Tree("a", "first");
        ASSERT_TRUE(creator.Prepare(first.get(), folders));
        ASSERT_TRUE(creator.Output(first.get()));
        first.reset();
        auto second = Tree("b", "second");
        ASSERT_TRUE(creator.Output(second.get()));
        EXPECT_TRUE(QFile::exists(action.GetDocumentFile()));
        EXPECT_FALSE(log.calls.contains(QStringLiteral("Unload")));
    }
    EXPECT_EQ(log.calls,
              (QStringList{"Load", "Entry", "Pool", "Create", "Prepare NB_ind.xml a", "SetElement a",
                           "Output a as 'first'", "SetElement b", "Output b as 'second'", "Release", "Unload"}));
    EXPECT_FALSE(QFile::exists(action.GetDocumentFile()));
    EXPECT_EQ(Box(), QString());
}

TEST_F(ReportBridgeTest, AHolderKeepsTheLibraryAfterAFailedPreparation)
{
    action.throwIn = QStringLiteral("Prepare");
    ui.messages.expect(kOutputFailed);
    CcReportCreator creator(host);
    auto a = Tree("a");
    EXPECT_FALSE(creator.Prepare(a.get(), folders));
    EXPECT_FALSE(log.calls.contains(QStringLiteral("Unload")));
    creator.Clear();
    EXPECT_EQ(log.calls.mid(log.calls.size() - 2), (QStringList{"Release", "Unload"}));
    EXPECT_EQ(Box(), kOutputFailed);
}

} // namespace
