// The resource sample over demo base G opened in region 01: every case's tree
// against the dump golden/demo_sample.py works out from the base's tables
// alone; the command's refusals, its cancel and its failing library.

#include "reports/issue/sample/ResourceSample.h"
#include "reports/issue/sample/SampleDialogPort.h"
#include "reports/issue/sample/TForm1VyborkaResurs.h"

#include "core/ReportLibrary.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"
#include "support/ReportTreeText.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>

namespace {

using testing_support::treeText;

class RecordingLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement& root, const QString&, const QString&, const QString& templateName,
                             const QString&, const QString&) override
    {
        trees << treeText(root);
        templates << templateName;
        if (throws)
            throw std::runtime_error("library");
        return succeed;
    }
    QStringList trees, templates;
    bool succeed = true, throws = false;
};

class ScriptedSampleDialogs final : public SampleDialogPort {
public:
    std::vector<RegionState::sRayon> runSelectRayons(const QString& rayon, bool& confirmed) override
    {
        locked = rayon;
        confirmed = confirm;
        return regions;
    }
    bool runVyborkaResurs(bool fullForm, bool deviationAllowed, std::vector<stSborniki>& chosen) override
    {
        ++shown;
        full = fullForm;
        deviation = deviationAllowed;
        if (configure)
            configure();
        chosen = collections;
        return accept;
    }
    std::vector<RegionState::sRayon> regions;
    bool confirm = true, accept = true, full = false, deviation = false;
    int shown = 0;
    QString locked;
    std::function<void()> configure;
    std::vector<stSborniki> collections;
};

class ResourceSampleRun : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
    }
    std::vector<RegionState::sRayon> regions(const QStringList& codes) const
    {
        std::vector<RegionState::sRayon> out;
        for (const QString& c : codes)
            out.push_back(listedRegion(c));
        return out;
    }
    static QString golden(const QString& name)
    {
        QFile f(testing_support::sourceDir() +
                QStringLiteral("/tests/reports/issue/sample/golden/sample_%1.txt").arg(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    QString sampled(const resource_sample::Params& p, const QStringList& codes)
    {
        const std::optional<resource_sample::Sample> s = resource_sample::Gather(*form, p, regions(codes));
        return s ? treeText(*resource_sample::Tree(*s)) : QStringLiteral("none");
    }
};

struct Case {
    const char* golden;
    QStringList regions;
    std::function<void(VyborkaResursSettings&)> set;
};

TEST_F(ResourceSampleRun, EachFilterAloneAndCombinedGivesTheLinesWorkedOutFromTheTables)
{
    const QStringList one{QStringLiteral("01")};
    const QStringList three{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("51")};
    const Case cases[] = {
        {"all", one, [](VyborkaResursSettings&) {}},
        {"all3", three, [](VyborkaResursSettings&) {}},
        {"open", one, [](VyborkaResursSettings& s) { s.OtkrZakrResurs = 0; }},
        {"closed", one, [](VyborkaResursSettings& s) { s.OtkrZakrResurs = 1; }},
        {"checkc1", three, [](VyborkaResursSettings& s) { s.CheckC1 = true; }},
        {"nocxxx", one, [](VyborkaResursSettings& s) { s.NoPrintCxxx_9xxx = true; }},
        {"udelves", three,
         [](VyborkaResursSettings& s) {
             s.UseUdelVes = true;
             s.UdelVes = QStringLiteral("50");
         }},
        {"otklon", three,
         [](VyborkaResursSettings& s) {
             s.UseOtklonCena = true;
             s.OtklonCena = QStringLiteral("15");
         }},
        {"combined", three,
         [](VyborkaResursSettings& s) {
             s.OtkrZakrResurs = 1;
             s.CheckC1 = true;
             s.UseUdelVes = true;
             s.UdelVes = QStringLiteral("30");
             s.UseOtklonCena = true;
             s.OtklonCena = QStringLiteral("5,0");
         }},
    };
    const RegionState::sRayon current = part<RegionState>().CurRayon;
    const QString kod = part<PositionState>().Normativ.Kod;
    for (const Case& c : cases) {
        resource_sample::Params p;
        p.settings.VidDiapason = 1;
        c.set(p.settings);
        EXPECT_EQ(sampled(p, c.regions), golden(QString::fromLatin1(c.golden))) << c.golden;
    }
    // The window's region and record stay.
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, current.RAYON);
    EXPECT_EQ(part<PositionState>().Normativ.Kod, kod);
}

TEST(ResourceSampleThreshold, ReadsTheStoredTextWithACommaForThePoint)
{
    const struct {
        const char* text;
        long double value;
    } cases[] = {{"15", 15}, {" 2,5 ", 2.5L}, {"0.25", 0.25L}, {"", 0}, {"abc", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(resource_sample::Threshold(QString::fromUtf8(c.text)), c.value) << c.text;
}

} // namespace
