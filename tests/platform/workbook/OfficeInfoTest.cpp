// The version probe over the application object: the leading number of its
// "Version", the application told to quit, a failure read as not old.

#include "platform/workbook/OfficeInfo.h"

#include <gtest/gtest.h>

namespace {

// Answers "Version" and throws EOleException for another property, or for that one too when told
// to fail. What is set and called is kept in lists for the test to compare.
class FakeApplication final : public workbook::AutoObject {
public:
    explicit FakeApplication(QString version, bool fail = false) : m_version(std::move(version)), m_fail(fail) {}
    workbook::AutoValue get(const QString& member, const QList<workbook::AutoValue>&) override
    {
        if (m_fail || member != QStringLiteral("Version"))
            throw EOleException(QStringLiteral("Неизвестное имя."));
        return m_version;
    }
    void set(const QString& member, const workbook::AutoValue& value) override
    {
        sets << member + u'=' + value.toString();
    }
    void call(const QString& member, const QList<workbook::AutoValue>&) override { calls << member; }
    QStringList sets, calls;

private:
    QString m_version;
    bool m_fail;
};

} // namespace

TEST(CtMSExcelInfo, OldOnlyBelowVersion13)
{
    const struct {
        const char* version;
        bool fail;
        int number;
        bool old;
    } cases[] = {
        {"11.0", false, 11, true},  {"12.0", false, 12, true}, {"13.0", false, 13, false}, {"14.0", false, 14, false},
        {"16.0", false, 16, false}, {"x", false, 0, false},    {"16.0", true, 0, false}, // a failed probe is not old
    };
    for (const auto& c : cases) {
        std::shared_ptr<FakeApplication> app =
            std::make_shared<FakeApplication>(QString::fromLatin1(c.version), c.fail);
        // The function hands out the same shared object that the test holds, so its records can be
        // read after the probe.
        const CtMSExcelInfo info([&] { return app; });
        // "11.0" gives 11. "x" has no leading number and gives 0, which must not count as old
        // although it is below 13.
        EXPECT_EQ(info.Version(), c.number) << c.version;
        EXPECT_EQ(info.IsOldVersion(), c.old) << c.version;
        EXPECT_TRUE(info.IsExcel());
        // Expected for a failing probe as well: hiding the application does not depend on its
        // version being readable.
        EXPECT_EQ(app->sets, QStringList{QStringLiteral("Visible=0")});
        if (!c.fail) {
            EXPECT_EQ(app->calls, QStringList{QStringLiteral("Quit")}) << "the application quits";
        }
    }
    EXPECT_EQ(CtMSOInfo::ProbeVersion(false), 0) << "no word processor here";
    EXPECT_EQ(CtMSExcelInfo().Version(), 16) << "the stand-in application";
    EXPECT_FALSE(CtMSExcelInfo().IsOldVersion());
    // A function that yields no application gives version 0, like a failed probe, and the null
    // pointer must not be used.
    EXPECT_EQ(CtMSOInfo::ProbeVersion(true, [] { return std::shared_ptr<workbook::AutoObject>(); }), 0);
}
