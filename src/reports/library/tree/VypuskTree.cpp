/*
 * Turns selected contents nodes and the norms under them into report element trees and hands each
 * finished tree to a VypuskSource. BuildVypuskDocuments drives the run: it clones the root, reads
 * each position through the source and passes the data to AddNormaElement, or to
 * AddUkrupNormaElement for kinds 4 and 5. Both first apply the filters of VypuskEdNormaParams and
 * then append one norm with its prices and resources. A VypuskNormRun carries state from norm to
 * norm within one node. The technical parts come in separately, as attributes whose texts WTTPrint
 * finds in a folder of the base.
 */
#include "reports/library/tree/VypuskTree.h"

#include "basefiles/TForm1Texts.h"
#include "core/Rounding.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <memory>

namespace reporttree {

namespace {

const QString kTTFolder = QStringLiteral("TT_Print");

// The entry of `folder` named `name` in any letter case; empty for none.
QString entryCaseless(const QString& folder, const QString& name, QDir::Filters kind)
{
    // Comparing the listed names finds the entry on a case-sensitive file system too, and the path
    // returned keeps the spelling on disk. A folder that does not exist lists nothing and so gives
    // the empty result.
    const QDir dir(folder);
    for (const QString& e : dir.entryList(kind | QDir::NoDotAndDotDot | QDir::Hidden))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

QString fieldOem(dbf::Table& t, const char* name)
{
    // A table without the column gives an empty text, so older or shorter tables can still be
    // read.
    const dbf::Field* f = t.FindField(QLatin1String(name));
    return f ? CodePage::fromOem(f->AsString()).trimmed() : QString();
}

} // namespace

// ---- technical parts ----

QString WTTPrint::WithRtf(const QString& fileName)
{
    // Only the last extension counts, in any letter case: "a.RTF" stays as it is, while "part.1"
    // becomes "part.1.rtf".
    const int dot = fileName.lastIndexOf(u'.');
    if (dot >= 0 && fileName.mid(dot).compare(QLatin1String(".rtf"), Qt::CaseInsensitive) == 0)
        return fileName;
    return fileName + QStringLiteral(".rtf");
}

int WTTPrint::LoadList(const QString& baseFolder, const QString& subFolder, const QString& formName,
                       std::vector<stTTPrint>& list)
{
    // The two folders are kept for LoadText, which finds nothing until this method has located
    // TT_Print.
    m_subFolder = subFolder;
    m_ttFolder = entryCaseless(baseFolder, kTTFolder, QDir::Dirs);
    if (m_ttFolder.isEmpty())
        return 0;
    const QString file = entryCaseless(m_ttFolder, QStringLiteral("tt_print.dbf"), QDir::Files);
    if (file.isEmpty())
        return 0;
    struct Row {
        QString form, value, name;
    };
    // The rows are gathered first because the choice below needs the whole table: whether a row
    // without a matching form is taken depends on whether some other row matches.
    std::vector<Row> rows;
    try {
        dbf::Table t;
        t.SetDatabaseName(m_ttFolder);
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const dbf::Field* f = t.FindField(QLatin1String("FORMANAME"));
            rows.push_back({f ? QString::fromLatin1(f->AsString()).trimmed() : QString(), fieldOem(t, "VALUENAME"),
                            fieldOem(t, "FILENAME")});
        }
        t.Close();
    } catch (const dbf::DbfError&) {
        // A table that fails midway adds nothing, since the rows read so far are dropped with the
        // local vector. Entries the caller already had in the list stay and are counted.
        return int(list.size());
    }
    // Rows of the requested form win. When no row names it, every row is taken: with rows for
    // forms A and B, asking for A gives the A rows, and asking for C gives both.
    bool any = false;
    for (const Row& r : rows)
        any |= r.form.compare(formName, Qt::CaseInsensitive) == 0;
    for (const Row& r : rows)
        if (!any || r.form.compare(formName, Qt::CaseInsensitive) == 0)
            list.push_back({r.value, WithRtf(r.name)});
    return int(list.size());
}

std::optional<QString> WTTPrint::LoadText(const QString& fileName) const
{
    if (m_ttFolder.isEmpty() || m_subFolder.isEmpty())
        return std::nullopt;
    // Both names come from the base's data: neither may leave TT_Print.
    const std::optional<QString> folder = StoredPath::resolveInside(m_ttFolder, m_subFolder);
    if (!folder)
        return std::nullopt;
    // The file is resolved against the already checked subfolder, so a name cannot reach a
    // neighbouring subfolder of TT_Print either.
    const std::optional<QString> path = StoredPath::resolveInside(*folder, fileName);
    if (!path)
        return std::nullopt;
    QFile f(*path);
    if (!QFileInfo(*path).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // readAll returns what it got even after an error, so this check keeps a partly read text out
    // of the report.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    // The lines as read, each ended by CR LF; RTF is 7-bit, any other byte kept as 1251.
    QString text;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // A file that ends with a line feed leaves one empty piece after the split, which is not a
        // line. Both "A\nB" and "A\r\nB\r\n" therefore give "A\r\nB\r\n", and an empty file gives
        // an empty text rather than no text.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        if (line.endsWith('\r'))
            line.chop(1);
        text += CodePage::fromAnsi(line) + QStringLiteral("\r\n");
    }
    return text;
}

void AddTechPartAttributes(CcReportElement& element, const QString& baseFolder, const QString& kodSbornika,
                           const QString& templateName)
{
    if (baseFolder.isEmpty() || kodSbornika.isEmpty())
        return;
    WTTPrint print;
    std::vector<WTTPrint::stTTPrint> list;
    // LoadList must run before LoadText on the same object, as it sets the folders. Its count is
    // not needed: after a failure the list is empty and the loop adds nothing.
    print.LoadList(StoredPath::resolve(baseFolder), kodSbornika, templateName, list);
    // An entry whose file cannot be read, or which has no value name, is passed over without
    // stopping the others.
    for (const WTTPrint::stTTPrint& e : list)
        if (const std::optional<QString> text = print.LoadText(e.fileName); text && !e.valueName.isEmpty())
            element.SetAttribute(e.valueName, *text);
}

// ---- release parameters ----

const char* VypuskEdNormaParams::Section()
{
    return "VypuskEdNormaDialog1";
}

VypuskEdNormaParams VypuskEdNormaParams::Read(const QString& iniFile, int kind)
{
    VypuskEdNormaParams p;
    WIniFile ini;
    const QString s = QString::fromLatin1(Section());
    ini.ReadBool(iniFile, s, QStringLiteral("CheckVersion"), p.checkVersion);
    ini.ReadString(iniFile, s, QStringLiteral("StrVersion"), p.strVersion);
    ini.ReadBool(iniFile, s, QStringLiteral("UseFileFilter"), p.useFileFilter);
    ini.ReadString(iniFile, s, QStringLiteral("FileFilterName"), p.fileFilterName);
    ini.ReadBool(iniFile, s, QStringLiteral("FullName"), p.fullName);
    ini.ReadBool(iniFile, s, QStringLiteral("AddDvoetochie"), p.addDvoetochie);
    ini.ReadBool(iniFile, s, QStringLiteral("Marker"), p.marker);
    ini.ReadBool(iniFile, s, QStringLiteral("ColorMarker"), p.colorMarker);
    ini.ReadString(iniFile, s, QStringLiteral("KodMarker"), p.kodMarker);
    ini.ReadBool(iniFile, s, QStringLiteral("VersionMarker"), p.versionMarker);
    ini.ReadBool(iniFile, s, QStringLiteral("StatusMarker"), p.statusMarker);
    ini.ReadString(iniFile, s, QStringLiteral("StrVersionMarker"), p.strVersionMarker);
    ini.ReadInteger(iniFile, s, QStringLiteral("StatusIndex"), p.statusIndex);
    ini.ReadInteger(iniFile, s, QStringLiteral("KodGESN"), p.kodGesn);
    // For kinds 1 and 2 the four table settings keep their defaults whatever the section holds.
    // Write skips the same keys under the same condition, so saving from those kinds leaves the
    // values stored by the other kinds alone. The two conditions must stay alike.
    if (kind != 1 && kind != 2) {
        ini.ReadBool(iniFile, s, QStringLiteral("TablePrefix"), p.tablePrefix);
        ini.ReadBool(iniFile, s, QStringLiteral("TableKod"), p.tableKod);
        ini.ReadBool(iniFile, s, QStringLiteral("TableComma"), p.tableComma);
        ini.ReadBool(iniFile, s, QStringLiteral("TableName"), p.tableName);
    }
    ini.ReadBool(iniFile, s, QStringLiteral("TableNameUpper"), p.tableNameUpper);
    ini.ReadBool(iniFile, s, QStringLiteral("OutNoZeroC1"), p.outNoZeroC1);
    ini.ReadBool(iniFile, s, QStringLiteral("OutZeroC1"), p.outZeroC1);
    ini.ReadBool(iniFile, s, QStringLiteral("PrintOglavl"), p.printOglavl);
    ini.ReadBool(iniFile, s, QStringLiteral("NoPrintFirstPositionOglavl"), p.noPrintFirstPositionOglavl);
    ini.ReadBool(iniFile, s, QStringLiteral("MoreReports"), p.moreReports);
    return p;
}

void VypuskEdNormaParams::Write(const QString& iniFile, int kind) const
{
    WIniFile ini;
    const QString s = QString::fromLatin1(Section());
    ini.WriteBool(iniFile, s, QStringLiteral("CheckVersion"), checkVersion);
    ini.WriteString(iniFile, s, QStringLiteral("StrVersion"), strVersion);
    ini.WriteBool(iniFile, s, QStringLiteral("UseFileFilter"), useFileFilter);
    // The name is trimmed only on its way to the file; the member keeps its text.
    ini.WriteString(iniFile, s, QStringLiteral("FileFilterName"), fileFilterName.trimmed());
    ini.WriteBool(iniFile, s, QStringLiteral("FullName"), fullName);
    ini.WriteBool(iniFile, s, QStringLiteral("AddDvoetochie"), addDvoetochie);
    ini.WriteBool(iniFile, s, QStringLiteral("Marker"), marker);
    ini.WriteBool(iniFile, s, QStringLiteral("ColorMarker"), colorMarker);
    ini.WriteString(iniFile, s, QStringLiteral("KodMarker"), kodMarker);
    ini.WriteBool(iniFile, s, QStringLiteral("VersionMarker"), versionMarker);
    ini.WriteBool(iniFile, s, QStringLiteral("StatusMarker"), statusMarker);
    ini.WriteString(iniFile, s, QStringLiteral("StrVersionMarker"), strVersionMarker);
    ini.WriteInteger(iniFile, s, QStringLiteral("StatusIndex"), statusIndex);
    ini.WriteInteger(iniFile, s, QStringLiteral("KodGESN"), kodGesn);
    if (kind != 1 && kind != 2) {
        ini.WriteBool(iniFile, s, QStringLiteral("TablePrefix"), tablePrefix);
        ini.WriteBool(iniFile, s, QStringLiteral("TableKod"), tableKod);
        ini.WriteBool(iniFile, s, QStringLiteral("TableComma"), tableComma);
        ini.WriteBool(iniFile, s, QStringLiteral("TableName"), tableName);
    }
    ini.WriteBool(iniFile, s, QStringLiteral("TableNameUpper"), tableNameUpper);
    ini.WriteBool(iniFile, s, QStringLiteral("OutNoZeroC1"), outNoZeroC1);
    ini.WriteBool(iniFile, s, QStringLiteral("OutZeroC1"), outZeroC1);
    ini.WriteBool(iniFile, s, QStringLiteral("PrintOglavl"), printOglavl);
    ini.WriteBool(iniFile, s, QStringLiteral("NoPrintFirstPositionOglavl"), noPrintFirstPositionOglavl);
    ini.WriteBool(iniFile, s, QStringLiteral("MoreReports"), moreReports);
}

bool EditionListed(const QString& edition, const QString& list)
{
    // An edition is compared as a whole word and with regard to letter case: "2" is found in "1 2
    // 3" but not in "12 3". An empty edition is never listed, and one with a space inside cannot
    // match, because the list is split at spaces.
    const QString e = edition.trimmed();
    if (e.isEmpty())
        return false;
    for (const QString& w : list.split(u' ', Qt::SkipEmptyParts))
        if (w.trimmed() == e)
            return true;
    return false;
}

// ---- region price elements ----

QString MoneyToText(long double value)
{
    // Zero and negative amounts give an empty text, so the report shows a blank instead of a
    // number.
    return value > 0 ? TForm1Texts::FloatToStr2(value) : QString();
}

// For an enlarged norm C1 is taken as stored. Otherwise it is rebuilt from its parts, with
// negative parts counted as 0, and neither the stored C1 nor C4 enters the sum. With C2 100, C3
// 50, C4 20, C5 30, nr 40, sp 25 and pr -5 it is 100+50+30+40+25+0 = 245.
long double VypuskC1(const RayonPrices& p, bool enlarged)
{
    if (enlarged)
        return p.c[0];
    const auto part = [](long double v) { return v > 0 ? v : 0.0L; };
    return part(p.c[1]) + part(p.c[2]) + part(p.c[4]) + part(p.nr) + part(p.sp) + part(p.pr);
}

long double AddRayonPriceElement(CcReportElement& e, const QString& rayonCode, bool enlarged, const RayonPrices& p,
                                 const std::array<QString, 5>* totals)
{
    // MoneyToText alone would still format a tiny positive remainder such as 1e-9. For nr and sp
    // this helper makes anything within 1e-7 of zero blank.
    const auto money = [](long double v) { return v < 1e-7L && v > -1e-7L ? QString() : MoneyToText(v); };
    const long double c1 = VypuskC1(p, enlarged);
    e.SetAttribute(QStringLiteral("Rayon_Code"), rayonCode);
    e.SetAttribute(QStringLiteral("C1_Bas"), MoneyToText(c1));
    e.SetAttribute(QStringLiteral("C2_Bas"), MoneyToText(p.c[1]));
    e.SetAttribute(QStringLiteral("C3_Bas"), MoneyToText(p.c[2]));
    e.SetAttribute(QStringLiteral("C4_Bas"), MoneyToText(p.c[3]));
    e.SetAttribute(QStringLiteral("C5_Bas"), MoneyToText(p.c[4]));
    e.SetAttribute(QStringLiteral("C5pr_Bas"), MoneyToText(p.c5pr));
    e.SetAttribute(QStringLiteral("NR_RUB"), money(p.nr));
    e.SetAttribute(QStringLiteral("SP_RUB"), money(p.sp));
    e.SetAttribute(QStringLiteral("NR_PRC"), WString::FloatToStr(p.nrPrc));
    e.SetAttribute(QStringLiteral("SP_PRC"), WString::FloatToStr(p.spPrc));
    e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Prc"));
    // Without totals the five attributes are left out altogether, not written as empty.
    if (totals)
        for (int i = 0; i < 5; ++i)
            e.SetAttribute(QStringLiteral("C%1_Total").arg(i + 1), (*totals)[size_t(i)]);
    return c1;
}

// ---- norm elements ----

bool IsC1ZeroInRayons(const VypuskNormData& d)
{
    // One region with a C1 that is not near zero is enough to make the norm non-zero. A norm with
    // no regions counts as zero. The negated comparison also makes a NaN count as non-zero.
    for (long double c1 : d.baseC1)
        if (!(std::fabs(double(c1)) < 1e-8))
            return false;
    return true;
}

// Each switched-on filter can only reject, so a norm must satisfy all of them. The last two are
// opposites, and with both on no norm passes.
bool VypuskNormPasses(const VypuskNormData& d, const VypuskEdNormaParams& p)
{
    if (p.useFileFilter && !d.inFilterFile)
        return false;
    if (p.checkVersion && !EditionListed(d.edition, p.strVersion))
        return false;
    if (p.outNoZeroC1 && IsC1ZeroInRayons(d))
        return false;
    if (p.outZeroC1 && !IsC1ZeroInRayons(d))
        return false;
    return true;
}

bool VypuskNormMarked(const VypuskNormData& d, const VypuskEdNormaParams& p)
{
    if (!p.marker)
        return false;
    // The edition marker takes precedence: when it is on, the status is not looked at, even if the
    // edition is not listed.
    if (p.versionMarker)
        return EditionListed(d.edition, p.strVersionMarker);
    if (!p.statusMarker)
        return false;
    switch (p.statusIndex) {
    case 0:
        return d.status.trimmed() == QStringLiteral("З");
    case 1:
        return d.status.trimmed() == QStringLiteral("К");
    case 2:
        return d.predstavitel;
    default:
        return false;
    }
}

namespace {

// A norm's element with its type and DED; kod gets the marker where the
// params mark the norm by text.
CcReportElement& AddNormHead(CcReportElement& document, const VypuskNormData& d, const VypuskEdNormaParams& p,
                             QString& kod)
{
    // The child is created before its code is written because the marker may still lengthen kod.
    // Callers set the code attribute after this returns, and call it only once the norm has passed
    // the filters, so that a rejected norm leaves no empty element.
    CcReportElement& norm = document.AddChild(QString());
    norm.SetAttribute(QStringLiteral("Type"), QStringLiteral("Norm"));
    if (d.hasDed)
        norm.SetAttribute(QStringLiteral("DED"), d.ded);
    if (VypuskNormMarked(d, p)) {
        if (p.colorMarker)
            norm.SetAttribute(QStringLiteral("Paint"), QStringLiteral("1"));
        else
            kod += p.kodMarker;
    }
    return norm;
}

// The name, unit, make-up (where it changed) and mass attributes of a norm.
void SetNormBody(CcReportElement& norm, const VypuskNormData& d, const VypuskEdNormaParams& p, VypuskNormRun& run)
{
    norm.SetAttribute(QStringLiteral("Name"), d.naim);
    const QString head = d.nameBegin.trimmed();
    // The colon is added only to a non-empty beginning that lacks one: "Pipes" becomes "Pipes:",
    // while "Pipes:" and an empty text stay as they are.
    norm.SetAttribute(QStringLiteral("Name_Begin"),
                      p.addDvoetochie && !head.isEmpty() && !head.endsWith(u':') ? head + u':' : head);
    norm.SetAttribute(QStringLiteral("Name_End"), d.nameEnd);
    norm.SetAttribute(QStringLiteral("EdIzm"), d.edIzm);
    // The make-up is written only when it differs from the last one written in this run, so a
    // series of norms with the same text carries it once. With alwaysSostav each norm gets it.
    if (run.alwaysSostav || d.sostav != run.previousSostav) {
        norm.SetAttribute(QStringLiteral("SostavRabot"), d.sostav);
        run.previousSostav = d.sostav;
    }
    norm.SetAttribute(QStringLiteral("NR"), d.nrPrc);
    norm.SetAttribute(QStringLiteral("SP"), d.spPrc);
    norm.SetAttribute(QStringLiteral("Massa"), d.massa);
    norm.SetAttribute(QStringLiteral("MassaName"), d.massaName);
    norm.SetAttribute(QStringLiteral("MassaUnit"), d.massaUnit);
}

// A labour resource adds its consumption to ztr; the norm's own resources
// N11, N13 and N14 give its attributes H11, H13 and H14.
void CountZtResource(CcReportElement& norm, const QString& kod, const QString& rashText, long double cons,
                     long double& ztr)
{
    if (WResurs::IsTrud(kod))
        ztr += cons;
    else if (WResurs::IsKodN(kod)) {
        bool ok = false;
        // The number is what follows the first letter and must be a whole integer to the end. A
        // longer code with other characters makes toInt fail and is ignored.
        const int n = kod.mid(1).toInt(&ok);
        if (ok && (n == 11 || n == 13 || n == 14))
            norm.SetAttribute(QStringLiteral("H%1").arg(n), rashText);
    }
}

} // namespace

bool AddNormaElement(CcReportElement& document, const VypuskNormData& d, const VypuskEdNormaParams& p, int kind,
                     VypuskNormRun& run)
{
    if (!VypuskNormPasses(d, p))
        return false;
    // The choice of code system falls on the norm here and on its resources below with the same
    // test. KodKLM keeps the resource's own code whichever system is chosen.
    QString kod = p.kodGesn == 1 ? d.altNorm : p.kodGesn == 2 ? d.srcNorm : d.kod;
    CcReportElement& norm = AddNormHead(document, d, p, kod);
    norm.SetAttribute(QStringLiteral("Kod"), kod);
    SetNormBody(norm, d, p, run);
    run.previousEdIzm = d.edIzm;

    const bool enlarged = WResurs::IsKodU(d.kod);
    // A material's own prices (its estimate price as C1 and C5, its release
    // price as C4): marked, and without the totals of a calculation.
    const bool material = WResurs::IsMaterial(d.kod) || WResurs::IsKodP(d.kod);
    for (size_t r = 0; r < d.regions.size(); ++r) {
        CcReportElement& prc = norm.AddChild(QString());
        // The regions, their codes and their totals are parallel by index. A missing code gives an
        // empty text and a missing total leaves the total attributes out, so each region still
        // gets its element.
        AddRayonPriceElement(prc, r < d.regionCodes.size() ? d.regionCodes[r] : QString(), enlarged, d.regions[r],
                             kind == 3 && !material && r < d.totals.size() ? &d.totals[r] : nullptr);
        if (material)
            prc.SetAttribute(QStringLiteral("Material"), QStringLiteral("1"));
    }

    long double ztr = 0, ztm = 0;
    for (const VypuskResource& res : d.resources) {
        // This resource goes to ZTM and must be skipped before the labour count, or its
        // consumption could also land in ZTR. The code is matched with either case of its first
        // letter. If it occurs twice, the last value stands.
        if (res.kod == QStringLiteral("З1000-0001") || res.kod == QStringLiteral("з1000-0001")) {
            ztm = res.rash;
            continue;
        }
        CountZtResource(norm, res.kod, res.rashText, res.rash, ztr);
    }
    norm.SetAttribute(QStringLiteral("ZTR"), WString::FloatToStr(ztr));
    norm.SetAttribute(QStringLiteral("ZTM"), WString::FloatToStr(ztm));

    // Values below 1e-8, negative ones included, are written as 0, which FloatToStr gives as an
    // empty text.
    const auto price = [](long double v) { return WString::FloatToStr(v < 1e-8L ? 0 : v); };
    for (const VypuskResource& res : d.resources) {
        // Only the printed rows are narrowed here. The labour sums above were taken over the full
        // resource list, so they do not depend on the kind.
        if (kind != 1 && kind != 2 && kind != 3 && !WResurs::StartsWithLowerRus(res.kod))
            continue;
        CcReportElement& e = norm.AddChild(QString());
        e.SetAttribute(QStringLiteral("Kod"), p.kodGesn == 1 ? res.alt : p.kodGesn == 2 ? res.src : res.kod);
        e.SetAttribute(QStringLiteral("KodKLM"), res.kod);
        e.SetAttribute(QStringLiteral("Name"), res.naim);
        // This row is shown as one unit whose price is its whole cost, so consumption times price
        // stays the same apart from rounding. With consumption 0.5 and price 120.25 it prints
        // consumption 1 and price 60.125, or 60.13 when roundResursCena is on.
        const bool matProchie = d.burMatProchie && res.kod.toLower() == QStringLiteral("с900-0001");
        e.SetAttribute(QStringLiteral("Rash"), matProchie ? QStringLiteral("1") : res.rashText);
        e.SetAttribute(QStringLiteral("EdIzm"), res.edIzm);
        e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Res"));
        for (size_t r = 0; r < d.regions.size(); ++r) {
            // A resource with fewer prices than the norm has regions gets zeros for the rest,
            // which keeps one price child per region and the columns aligned.
            const std::array<long double, 2> pr = r < res.prices.size() ? res.prices[r] : std::array<long double, 2>{};
            long double p1 = pr[0];
            if (matProchie) {
                p1 = res.rash * pr[0];
                if (d.roundResursCena)
                    p1 = rounding::halfAwayTolerant(p1, 2);
            }
            CcReportElement& c = e.AddChild(QString());
            c.SetAttribute(QStringLiteral("Price1"), price(p1));
            c.SetAttribute(QStringLiteral("Price2"), price(pr[1]));
        }
    }
    if (enlarged) {
        // The static empty list stands in for a missing dictionary and outlives the call, so a
        // reference to it stays valid.
        static const std::vector<stPokazateli> none;
        AddPokazateliElements(norm, d.pokazateli, d.pokazateliDict ? *d.pokazateliDict : none, kind, d.currentPrices);
        AddTXElements(norm, d.tx);
    }
    return true;
}

// ---- enlarged-norm documents ----

bool AddUkrupNormaElement(CcReportElement& document, const UkrupNormData& u, const VypuskEdNormaParams& p, int kind,
                          VypuskNormRun& run)
{
    const VypuskNormData& d = u.norm;
    if (!VypuskNormPasses(d, p))
        return false;
    // KodGESN does not choose the code here: the norm's own code, with any text marker, goes out
    // as CodeKLM, and the source and alternative codes are separate attributes, written only when
    // present. The file name below uses d.kod, so the marker never gets into it.
    QString kod = d.kod;
    CcReportElement& norm = AddNormHead(document, d, p, kod);
    norm.SetAttribute(QStringLiteral("CodeKLM"), kod);
    // The list run names each document after the norm.
    norm.SetAttribute(QStringLiteral("ReportFileName"), d.kod);
    if (u.hasSrc)
        norm.SetAttribute(QStringLiteral("CodeSrc"), d.srcNorm);
    if (u.hasAlt)
        norm.SetAttribute(QStringLiteral("CodeAlt"), d.altNorm);
    SetNormBody(norm, d, p, run);
    norm.SetAttribute(QStringLiteral("TEXEKPOK"), u.texekpok);
    long double ztr = 0, ztm = 0;
    for (const UkrupRes& res : u.resources) {
        // Rows flagged prochie are left out of the labour sums but are still printed further down,
        // with their own attribute.
        if (res.prochie)
            continue;
        if (res.kod == QStringLiteral("З1000-0001") || res.kod == QStringLiteral("з1000-0001")) {
            ztm = res.regions.empty() ? 0 : res.regions.front().cons;
            continue;
        }
        // Consumption is taken from the first region alone; a resource without regions counts as
        // 0.
        const long double cons = res.regions.empty() ? 0 : res.regions.front().cons;
        CountZtResource(norm, res.kod, res.rashText, cons, ztr);
    }
    norm.SetAttribute(QStringLiteral("ZTR"), WString::FloatToStr(ztr));
    norm.SetAttribute(QStringLiteral("ZTM"), WString::FloatToStr(ztm));

    // The children are appended in print order: cost structure, region totals, resources,
    // indicators, closing rows. The totals computed here are held until the end because
    // AddUkrupFooterRows needs them.
    const UkrupTotals totals = AddUkrupShapkaRows(norm, u.regions, u.limits, kind);
    for (size_t i = 0; i < u.regions.size(); ++i)
        AddUkrupPrcElement(norm.AddChild(QString()), u.regions, i);
    for (const UkrupRes& res : u.resources) {
        CcReportElement& e = norm.AddChild(QString());
        e.SetAttribute(QStringLiteral("CodeKLM"), res.kod);
        e.SetAttribute(QStringLiteral("CodeSrc"), res.src);
        e.SetAttribute(QStringLiteral("CodeAlt"), res.alt);
        e.SetAttribute(QStringLiteral("Name"), res.naim);
        e.SetAttribute(QStringLiteral("Rash"), res.rashText);
        e.SetAttribute(QStringLiteral("EdIzm"), res.edIzm);
        e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Res"));
        if (res.prochie)
            e.SetAttribute(QStringLiteral("Prochie"), QStringLiteral("1"));
        std::optional<QString> weight;
        for (size_t i = 0; i < u.regions.size(); ++i) {
            CcReportElement& c = e.AddChild(QString());
            // A region that was not read, or for which the resource has no entry, still gets a
            // child with empty prices, so later regions do not shift a column to the left.
            if (i >= res.regions.size() || !u.regions[i].read) {
                c.SetAttribute(QStringLiteral("Price1_ZaEd"), QString());
                c.SetAttribute(QStringLiteral("Price1_Common"), QString());
                continue;
            }
            const UkrupResursPrice price = UkrupResursPriceIn(res.regions[i]);
            c.SetAttribute(QStringLiteral("Price1_ZaEd"), price.zaEd);
            // Only the printed cost is rounded; the share below is computed from the unrounded
            // one.
            c.SetAttribute(QStringLiteral("Price1_Common"),
                           WString::FloatToStr(rounding::halfAwayTolerant(price.common, 2)));
            // The share refers to the chosen region, index 1. A document with a single region, or
            // one whose region 1 was not read, gets no Weight on its resources.
            if (i == 1)
                weight = UkrupResursWeight(res.kod, price.common, u.regions[1]);
        }
        if (weight)
            e.SetAttribute(QStringLiteral("Weight"), *weight);
    }
    if (WResurs::IsKodU(d.kod)) {
        static const std::vector<stPokazateli> none;
        AddPokazateliElements(norm, d.pokazateli, d.pokazateliDict ? *d.pokazateliDict : none, kind, d.currentPrices);
        AddTXElements(norm, d.tx);
    }
    AddUkrupFooterRows(norm, u.regions, totals);
    return true;
}

// ---- documents ----

QString VypuskTemplateName(int kind, const QString& oglavId, const QString& kodTablicy, bool ukrupnenka)
{
    // This test comes first, so for kind 0 a matching contents code decides the template even when
    // ukrupnenka is set. A table code such as "Т01-02" selects the loading template and any other
    // the shipping one.
    if (kind == 0 && WResurs::IsKodT(oglavId))
        return kodTablicy.left(4) == QStringLiteral("Т01-") ? QStringLiteral("NBLoadNorms.xml")
                                                            : QStringLiteral("NBShipNorms.xml");
    if (ukrupnenka) {
        // Kinds 2, 4 and 5 have templates of their own only in this branch; without ukrupnenka
        // they fall through to NBNorms.xml.
        switch (kind) {
        case 2:
            return QStringLiteral("NBDornelNorms.xml");
        case 3:
            return QStringLiteral("NBDornelPrcNorms.xml");
        case 4:
        case 5:
            return QStringLiteral("NBRTM.xml");
        default:
            return QStringLiteral("NBUkrupNorms.xml");
        }
    }
    if (kind == 3)
        return QStringLiteral("NBDornelPrcNorms.xml");
    if (kind == 1)
        return QStringLiteral("NBGESNNorms.xml");
    return QStringLiteral("NBNorms.xml");
}

namespace {

std::unique_ptr<CcReportElement> cloneOf(CcReportElement& root)
{
    // The caller owns the copy. The root itself is never filled, so each new document starts from
    // the same state.
    return std::unique_ptr<CcReportElement>(dynamic_cast<CcReportElement*>(root.Clone()));
}

} // namespace

VypuskEnd BuildVypuskDocuments(CcReportElement& root, VypuskSource& source, const std::vector<QByteArray>& nodes,
                               const VypuskEdNormaParams& p, int kind)
{
    QString kodTablicy, kodSbornika;
    // The first document exists before any node is read. With no nodes at all, an unfilled copy of
    // the root is still handed to Vypusk at the end.
    std::unique_ptr<CcReportElement> doc = cloneOf(root);
    bool collectionMet = false, firstPosition = false, firstDocument = true;
    for (size_t k = 0; k < nodes.size(); ++k) {
        const QByteArray& id = nodes[k];
        const bool sbornik = source.IsSbornikNode(id);
        bool first = k == 0;
        if (p.moreReports && sbornik) {
            first = true;
            firstPosition = false;
            // A collection node closes the document before it, except the first such node, which
            // has nothing of its own to close. For nodes S1, a, S2, b with S1 and S2 collections,
            // S2 releases the document of S1 and a, and the call after the loop releases that of
            // S2 and b.
            if (collectionMet) {
                if (!source.Vypusk(*doc, kodTablicy, kodSbornika, firstDocument))
                    return VypuskEnd::Failed;
                firstDocument = false;
                doc = cloneOf(root);
            }
            collectionMet = true;
        }
        // The node that opens a document describes the document element itself. The next step may
        // add the same node again as a child, unless noPrintFirstPositionOglavl suppresses it.
        if (first)
            source.AddOglav(*doc, id);
        if (p.printOglavl && (!first || !p.noPrintFirstPositionOglavl))
            source.AddOglav(doc->AddChild(QString()), id);
        // The run is renewed for each node, so the first norm of a node is not compared with the
        // make-up of the previous node.
        VypuskNormRun run;
        for (const PositionKey& key : source.Positions(id)) {
            // Cancelling is noticed between positions. The document being filled is dropped, while
            // those already passed to Vypusk stay released.
            if (source.Cancelled())
                return VypuskEnd::Cancelled;
            // The table and collection codes come from the first position of the document, before
            // it is read or filtered, so they are set even if that norm is then left out.
            if (!firstPosition) {
                firstPosition = true;
                kodTablicy = source.KodTablicy(key);
                kodSbornika = source.KodSbornika(key);
            }
            if (kind == 4 || kind == 5) {
                UkrupNormData data;
                // A norm that cannot be read is passed over and the run goes on; only a failed
                // Vypusk ends it with Failed.
                if (source.ReadUkrupNorm(key, data))
                    AddUkrupNormaElement(*doc, data, p, kind, run);
                continue;
            }
            VypuskNormData data;
            if (source.ReadNorm(key, data))
                AddNormaElement(*doc, data, p, kind, run);
        }
    }
    // The last document has no following collection node to release it, so it goes out here.
    // Without moreReports this is the only release, and firstDocument is still true.
    if (!source.Vypusk(*doc, kodTablicy, kodSbornika, firstDocument))
        return VypuskEnd::Failed;
    return VypuskEnd::Done;
}

} // namespace reporttree
