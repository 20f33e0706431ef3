/*
 * Fills report elements from two sources: the main row of a contents node, and the current
 * position of a base reader. The contents path looks the node up on its index and writes an
 * attribute for what the table's fields offer. The norm path first copies the position into a
 * NormElementData and then builds the norm, its resources and their prices from that copy alone.
 * NormElementRun is passed from norm to norm and remembers the last work composition, so the order
 * of the calls decides which norms carry SostavRabot.
 */
#include "reports/library/tree/ReportTrees.h"

#include "contents/ContentsKeys.h"
#include "contents/WKnigaIDCodes.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <vector>

namespace reporttree {

namespace {

// The text of a field in 1251, or none when the table lacks it.
bool fieldText(dbf::Table& t, const char* name, bool oem, QString& text)
{
    // The table's layout is not fixed, so the field is looked up by name. When it is absent `text`
    // keeps what the caller had in it, which lets a second call try another field.
    const dbf::Field* f = t.FindField(QLatin1String(name));
    if (!f)
        return false;
    text = oem ? CodePage::fromOem(f->AsString()) : CodePage::fromAnsi(f->AsString());
    return true;
}

} // namespace

// The first character alone decides, and its case matters: "T1" gives "Table", "t" gives
// "RazdelNone".
QString OglavType(const QString& vid)
{
    static const struct {
        char letter;
        const char* type;
    } kinds[] = {{'R', "Razdel"}, {'Z', "SubRazdel"}, {'G', "Group"},  {'D', "SubGroup"},
                 {'V', "Volume"}, {'T', "Table"},     {'K', "Kniga"},  {'O', "Otdel"},
                 {'P', "Party"},  {'B', "ActualGS"},  {'S', "Sbornik"}};
    if (!vid.isEmpty())
        for (const auto& k : kinds)
            if (vid.front() == QLatin1Char(k.letter))
                return QString::fromLatin1(k.type);
    return QStringLiteral("RazdelNone");
}

void AddOglavElements(dbf::Table& contents, CcReportElement& element, const OglavFlags& flags, const QByteArray& id,
                      const QByteArray& ded)
{
    // Taken before the search because it works on the same table: the field reads below depend on
    // the record that FindKeyBytes leaves current.
    const QString fullName = WKnigaIDCodes::GetFullNaimByID(contents, id);
    kniga::IndexSwitch index(contents, QStringLiteral("IDR_IND"));
    if (!contents.FindKeyBytes({kniga::fieldKey(contents, "ID", id), CodePage::toOem(u"А")}))
        return;
    QString prefix, code;
    // The _W field is decoded as 1251 and its substitute as OEM; swapping the code pages would
    // garble Cyrillic. With neither field the text stays empty.
    if (!fieldText(contents, "TABLPREF_W", false, prefix))
        fieldText(contents, "TABL_PREF", true, prefix);
    prefix = prefix.trimmed();
    if (!fieldText(contents, "TABL_KOD_W", false, code))
        fieldText(contents, "TABL_KOD", true, code);
    QString vid;
    fieldText(contents, "VID", true, vid);
    element.SetAttribute(QStringLiteral("TablePrefix"), prefix);
    element.SetAttribute(QStringLiteral("TableKod"), code);
    if (WKnigaIDCodes::IsVidTable(vid)) {
        QString title;
        if (flags.prefix)
            title = prefix;
        if (flags.code) {
            title += u' ' + code;
            if (flags.dot) {
                // Blanks go before the dot is put on: prefix "А", code "01 " and name "Б" give "А
                // 01. Б". TableKod above keeps the code as read.
                while (title.endsWith(u' '))
                    title.chop(1);
                title += u'.';
            }
        }
        if (flags.name)
            title += u' ' + fullName;
        if (flags.upper)
            title = title.toUpper();
        // `upper` has changed the title alone; TableName keeps the letters of the full name.
        element.SetAttribute(QStringLiteral("Name"), title);
        element.SetAttribute(QStringLiteral("TableName"), fullName);
    } else {
        element.SetAttribute(QStringLiteral("Name"), fullName);
    }
    if (contents.FindField(QLatin1String("ID")))
        element.SetAttribute(QStringLiteral("ID"),
                             CodePage::fromAnsi(kniga::chopBlanks(contents.FieldByName("ID").AsString())));
    // A `ded` passed in is written under the same condition as the row's own: the table must have
    // the field.
    if (contents.FindField(QLatin1String("DED")))
        element.SetAttribute(
            QStringLiteral("DED"),
            CodePage::fromAnsi(ded.isEmpty() ? kniga::chopBlanks(contents.FieldByName("DED").AsString()) : ded));
    element.SetAttribute(QStringLiteral("Type"), OglavType(vid));
}

// `base` must already stand on a position.
NormElementData ReadNormElementData(WNormBase& base)
{
    NormElementData d;
    d.ded = CodePage::fromAnsi(kniga::chopBlanks(base.GetDedPoz()));
    d.kod = base.GetKodPoz();
    d.altNorm = base.GetAltNorma();
    d.srcNorm = base.GetSrcNorma();
    d.naim = base.GetNamePoz();
    d.edIzm = base.GetEdIzmPoz();
    d.sostav = base.GetSostavPoz();
    base.GetResursyPoz(d.rows, true, true);
    return d;
}

void AddNormaElement(CcReportElement& root, const NormElementData& d, NormElementRun& run)
{
    CcReportElement& norm = root.AddChild(QString());
    norm.SetAttribute(QStringLiteral("Type"), QStringLiteral("Norm"));
    norm.SetAttribute(QStringLiteral("DED"), d.ded);
    norm.SetAttribute(QStringLiteral("Kod"), run.kodGesn == 1 ? d.altNorm : run.kodGesn == 2 ? d.srcNorm : d.kod);
    norm.SetAttribute(QStringLiteral("KodKLM"), d.kod);
    norm.SetAttribute(QStringLiteral("Name"), d.naim);
    norm.SetAttribute(QStringLiteral("EdIzm"), d.edIzm);
    // Compositions A, A, B, A are written on the first, third and fourth norm. previousSostav
    // starts empty, so a first norm without a composition gets no attribute unless alwaysSostav is
    // set.
    if (run.alwaysSostav || d.sostav != run.previousSostav) {
        norm.SetAttribute(QStringLiteral("SostavRabot"), d.sostav);
        run.previousSostav = d.sostav;
    }
    for (const WNormBase::stRV& r : d.rows) {
        if (!run.closedResources && !WResurs::StartsWithLowerRus(r.Kod))
            continue;
        CcReportElement& res = norm.AddChild(QString());
        res.SetAttribute(QStringLiteral("Kod"), r.Kod);
        res.SetAttribute(QStringLiteral("KodKLM"), r.Kod);
        res.SetAttribute(QStringLiteral("Name"), r.Naim);
        res.SetAttribute(QStringLiteral("Rash"), r.sRash);
        res.SetAttribute(QStringLiteral("EdIzm"), r.EdIzm);
        res.SetAttribute(QStringLiteral("Type"), QStringLiteral("Res"));
        CcReportElement& price = res.AddChild(QString());
        // Negative prices also fall under the limit and print as 0.
        price.SetAttribute(QStringLiteral("Price1"), WString::FloatToStr(r.Cena1 < 1e-8L ? 0 : r.Cena1));
        price.SetAttribute(QStringLiteral("Price2"), WString::FloatToStr(r.Cena2 < 1e-8L ? 0 : r.Cena2));
    }
}

bool AddNormaElement(CcReportElement& root, WNormBase& base, const PositionKey& key, NormElementRun& run)
{
    // The search comes first because the reading takes the current position. On failure `run` is
    // untouched, so the next norm is still compared with the last one written.
    if (!base.FindPoz(key))
        return false;
    AddNormaElement(root, ReadNormElementData(base), run);
    return true;
}

} // namespace reporttree
