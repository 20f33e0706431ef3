/*
 * Turns cost figures per region and limit records into the rows of a norm element, one child a
 * region in the regions' order. The header rows come first: they compute the totals that the
 * footer rows use again, so both calls need the same list of regions. The position in that list
 * has a meaning: region 0 is the base of the indexes, region 1 supplies the weight on the row
 * itself. A region that was not read keeps its children but with empty texts. The last functions
 * price a single resource and give its share of the cost group it belongs to.
 */
#include "reports/library/tree/UkrupRows.h"

#include "core/Rounding.h"
#include "core/WResurs.h"
#include "core/WString.h"

#include <cmath>
#include <functional>
#include <optional>

namespace reporttree {

namespace {

QString Fmt(long double v)
{
    return WString::FloatToStr(v);
}

// The first record with the code wins. The pointer leads into `limits`, so it holds as long as
// that vector is unchanged; null means no such record.
const stLimitZatrat* findLimit(const std::vector<stLimitZatrat>& limits, const char* code)
{
    for (const stLimitZatrat& l : limits)
        if (l.ID_LIMIT == QLatin1String(code))
            return &l;
    return nullptr;
}

// One row and its region children.
class Rows {
public:
    // Keeps references, so the norm and the regions must outlive this object.
    Rows(CcReportElement& norm, const std::vector<UkrupRayon>& regions) : m_norm(norm), m_regions(regions) {}

    const UkrupRayon& r(size_t i) const { return m_regions[i]; }
    size_t size() const { return m_regions.size(); }

    // price(i), weight(i) (none: no Weight); rowValue(i): the value the row's
    // own Weight is taken of against C1 of region 1.
    CcReportElement& add(const QString& name, const QString& type, const std::function<QString(size_t)>& price,
                         const std::function<std::optional<QString>(size_t)>& weight,
                         const std::function<long double(size_t)>& rowValue)
    {
        CcReportElement& row = m_norm.AddChild(QString());
        row.SetAttribute(QStringLiteral("Name"), name);
        row.SetAttribute(QStringLiteral("Type"), type);
        for (size_t i = 0; i < m_regions.size(); ++i) {
            CcReportElement& child = row.AddChild(QString());
            // A region not read still gets its child, so the children stay in step with the
            // regions. `price` is not called for it, while `weight` is, since its result decides
            // whether the attribute exists.
            const bool read = m_regions[i].read;
            child.SetAttribute(QStringLiteral("Price"), read ? price(i) : QString());
            if (weight)
                if (const std::optional<QString> w = weight(i))
                    child.SetAttribute(QStringLiteral("Weight"), read ? *w : QString());
            // The row's weight comes from the second region; with a single region the row has no
            // Weight at all.
            if (i == 1 && rowValue)
                row.SetAttribute(QStringLiteral("Weight"),
                                 read ? GetWeightText(rowValue(1), m_regions[1].c[0]) : QString());
        }
        return row;
    }

private:
    CcReportElement& m_norm;
    const std::vector<UkrupRayon>& m_regions;
};

} // namespace

// The share in percent to two decimals: 25 of 200 gives 12.5. A base within 1e-7 of zero gives 0
// instead of a division.
QString GetWeightText(long double value, long double base)
{
    const long double share = std::fabs(double(base)) > 1e-7 ? rounding::halfAwayTolerant(value * 100 / base, 2) : 0;
    return Fmt(share);
}

// Reads the number a text begins with and ignores what follows: "12,50 руб." gives 12.5, "1 234"
// gives 1, and a text without leading digits gives 0.
long double Num(const QString& text)
{
    QString t = text;
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    QString number;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        number += t[i++];
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts; the limit of 128 keeps these out, as they
        // would not survive toLatin1.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if ((c == u'.' || c == u',') && !point) {
            // A comma is stored as a point. A second separator ends the number, so "1.2.3" gives
            // 1.2.
            number += u'.';
            point = true;
        } else
            break;
    }
    // A lone sign or point is no number.
    if (!digits)
        return 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        // The exponent is collected apart and joined on once a digit has followed: "2e3" gives
        // 2000, while "5e" and "5eu" remain 5.
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            exponent += t[j++];
        const qsizetype start = j;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128)
            exponent += t[j++];
        if (j > start)
            number += exponent;
    }
    return std::strtold(number.toLatin1().constData(), nullptr);
}

// The order of the calls below is the order of the rows in the report. Totals are kept unrounded
// and rounded when a row is printed, so rounding errors do not pile up from chapter to chapter.
// The totals returned are unrounded too.
UkrupTotals AddUkrupShapkaRows(CcReportElement& norm, const std::vector<UkrupRayon>& regions,
                               const std::vector<stLimitZatrat>& limits, int kind)
{
    const size_t n = regions.size();
    UkrupTotals t;
    t.itogoPryamye.assign(n, 0);
    t.vsegoSmr.assign(n, 0);
    t.itogoSmrOborud.assign(n, 0);
    t.cenaobrazMachine.assign(n, 0);
    std::vector<long double> atdp(n, 0), itogoAtdp(n, 0), gl28(n, 0), gl29(n, 0), gl210(n, 0), gl212(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const UkrupRayon& r = regions[i];
        // c[3] is left out because its row below names it as a part of the machines in c[2]. With
        // c[1] 100, c[2] 50 and c[4] 300 the direct costs are 450; NR_R 40 and SP_R 30 make 520,
        // and OBORUD_R 80 makes 600.
        t.itogoPryamye[i] = r.c[1] + r.c[2] + r.c[4];
        t.vsegoSmr[i] = t.itogoPryamye[i] + r.NR_R + r.SP_R;
        t.itogoSmrOborud[i] = t.vsegoSmr[i] + r.OBORUD_R;
        t.cenaobrazMachine[i] = r.C3OSNV_R;
    }
    Rows rows(norm, regions);
    const QString shapka = QStringLiteral("Shapka");
    // A row of a value: Fmt of it, its share of VsegoSmr, the row's share.
    const auto valueRow = [&](const QString& name, const std::function<long double(size_t)>& v) {
        rows.add(
            name, shapka, [&](size_t i) { return Fmt(v(i)); },
            [&](size_t i) { return std::optional<QString>(GetWeightText(v(i), t.vsegoSmr[i])); }, v);
    };
    // The children get no Weight here, but the row still gets its own, as `v` is passed as the
    // row's value.
    const auto plainRow = [&](const QString& name, const std::function<long double(size_t)>& v) {
        rows.add(
            name, shapka, [&](size_t i) { return Fmt(v(i)); }, {}, v);
    };
    // The arguments are pointers to members of UkrupRayon. For a current region with the use flag
    // set, the percent is multiplied by the coefficient: 65 with 0.85 prints 55.25. Otherwise the
    // percent prints as it is. A percent has no share, so no weights are passed.
    const auto percentRow = [&](const QString& name, auto percent, auto use, auto coefficient) {
        rows.add(name, shapka,
                 [&](size_t i) {
                     const UkrupRayon& r = regions[i];
                     return r.current && r.*use ? Fmt(rounding::halfAwayTolerant(r.*percent * r.*coefficient, 2))
                                                : Fmt(r.*percent);
                 },
                 {}, {});
    };
    valueRow(QStringLiteral("Оплата труда рабочих"), [&](size_t i) { return regions[i].c[1]; });
    valueRow(QStringLiteral("Материалы ценообразующие"), [&](size_t i) { return regions[i].C5OSNV_R; });
    valueRow(QStringLiteral("Материалы по прайслистам"), [&](size_t i) { return regions[i].C5PLST_R; });
    valueRow(QStringLiteral("Материалы прочие"), [&](size_t i) { return regions[i].C5PR_R; });
    valueRow(QStringLiteral("МАТЕРИАЛЫ ВСЕГО:"), [&](size_t i) { return regions[i].c[4]; });
    // Written without valueRow because the children's share is taken of c[0] here, not of
    // vsegoSmr.
    rows.add(
        QStringLiteral("Экспл. машин ценообразующих"), shapka, [&](size_t i) { return Fmt(t.cenaobrazMachine[i]); },
        [&](size_t i) { return std::optional<QString>(GetWeightText(regions[i].C3OSNV_R, regions[i].c[0])); },
        [&](size_t i) { return regions[i].C3OSNV_R; });
    valueRow(QStringLiteral("Экспл. машин прочих"), [&](size_t i) { return regions[i].C3PR_R; });
    valueRow(QStringLiteral("ЭКСПЛ. МАШИН ВСЕГО:"), [&](size_t i) { return regions[i].c[2]; });
    valueRow(QStringLiteral("в т.ч. зарплата машинистов"), [&](size_t i) { return regions[i].c[3]; });
    // The price is rounded to a whole number, while both weights are taken of the unrounded total.
    rows.add(
        QStringLiteral("ИТОГО"), shapka,
        [&](size_t i) { return Fmt(rounding::halfAwayTolerant(t.itogoPryamye[i], 0)); },
        [&](size_t i) { return std::optional<QString>(GetWeightText(t.itogoPryamye[i], t.vsegoSmr[i])); },
        [&](size_t i) { return t.itogoPryamye[i]; });
    valueRow(QStringLiteral("СП"), [&](size_t i) { return regions[i].SP_R; });
    percentRow(QStringLiteral("СП, %"), &UkrupRayon::SP_PRC_R, &UkrupRayon::USESPT_R, &UkrupRayon::SP_TEK_R);
    valueRow(QStringLiteral("НР"), [&](size_t i) { return regions[i].NR_R; });
    percentRow(QStringLiteral("НР, %"), &UkrupRayon::NR_PRC_R, &UkrupRayon::USENRT_R, &UkrupRayon::NR_TEK_R);
    // This total is what the children's weights are measured against, hence the fixed 100; the
    // row's own weight is still computed against c[0] of region 1.
    rows.add(
        QStringLiteral("ВСЕГО СМР с НР и СП"), shapka,
        [&](size_t i) { return Fmt(rounding::halfAwayTolerant(t.vsegoSmr[i], 0)); },
        [](size_t) { return std::optional<QString>(QStringLiteral("100")); }, [&](size_t i) { return t.vsegoSmr[i]; });
    plainRow(QStringLiteral("Стоим.  оборуд. инженерного"), [&](size_t i) { return regions[i].OBING_R; });
    plainRow(QStringLiteral("Стоим. оборуд.технологического"), [&](size_t i) { return regions[i].OBTEX_R; });
    plainRow(QStringLiteral("ВСЕГО стоимость оборудования"), [&](size_t i) { return regions[i].OBORUD_R; });
    rows.add(
        QStringLiteral("ИТОГО (СМР+ОБОРУДОВАНИЕ)"), shapka,
        [&](size_t i) { return Fmt(rounding::halfAwayTolerant(t.itogoSmrOborud[i], 0)); }, {},
        [&](size_t i) { return t.itogoSmrOborud[i]; });

    // The amount of a limit record in region i: LIMIT_CALC for region 0,
    // LIMCAL_TEK for region 1, none for the others.
    const auto amount = [](const stLimitZatrat* l, size_t i) -> long double {
        if (!l || i > 1)
            return 0;
        // The texts go through Num, so an empty or wordy one counts 0 in the totals although its
        // row prints it as read.
        return Num(i == 0 ? l->LIMIT_CALC : l->LIMCAL_TEK);
    };
    // Without its record the three texts are empty.
    const auto composed = [](const QString& start, const stLimitZatrat* l, bool trimmed) {
        if (!l)
            return start + QStringLiteral(", )");
        // With LIMITVALUE "2,5", ED_IZ_W "%" and LIMVAL_TEK "3" the start is followed by "2,5%,
        // 3)".
        const auto part = [trimmed](const QString& s) { return trimmed ? s.trimmed() : s; };
        return start + part(l->LIMITVALUE) + part(l->ED_IZ_W) + QStringLiteral(", ") + part(l->LIMVAL_TEK) + u')';
    };
    // A limit row: the texts as read in regions 0 and 1 when the record exists.
    const auto limitRow = [&](const QString& name, const stLimitZatrat* l, bool rowWeight) {
        // Built without Rows because the prices are the record's own texts, not formatted numbers.
        // Each region gets a child even without a record, so the columns stay aligned; such
        // children have no Price and the row no Weight.
        CcReportElement& row = norm.AddChild(QString());
        row.SetAttribute(QStringLiteral("Name"), name);
        row.SetAttribute(QStringLiteral("Type"), shapka);
        for (size_t i = 0; i < n; ++i) {
            CcReportElement& child = row.AddChild(QString());
            if (!l || i > 1)
                continue;
            child.SetAttribute(QStringLiteral("Price"),
                               regions[i].read ? (i == 0 ? l->LIMIT_CALC : l->LIMCAL_TEK) : QString());
            if (i == 1 && rowWeight)
                row.SetAttribute(QStringLiteral("Weight"),
                                 regions[1].read ? GetWeightText(amount(l, 1), regions[1].c[0]) : QString());
        }
    };
    const auto totalRow = [&](const QString& name, const std::vector<long double>& v, bool hundred = false) {
        rows.add(name, shapka, [&](size_t i) { return Fmt(rounding::halfAwayTolerant(v[i], 0)); }, {}, {});
        // Takes the last child of the norm, which is the row just added; nothing may be appended
        // between the two steps.
        CcReportElement& row = norm.Child(norm.ChildCount() - 1);
        if (n > 1)
            row.SetAttribute(QStringLiteral("Weight"), !regions[1].read ? QString()
                                                       : hundred        ? QStringLiteral("100")
                                                                        : GetWeightText(v[1], regions[1].c[0]));
    };

    const stLimitZatrat* l0019 = findLimit(limits, "0019");
    const stLimitZatrat* l0020 = findLimit(limits, "0020");
    const bool metro = kind == 5;
    // Also decides which total chapter 8 starts from below, so the АТДП amount is carried on
    // exactly when its rows are printed.
    const bool withAtdp = metro && l0019;
    if (withAtdp) {
        limitRow(composed(QStringLiteral("Стоимость АТДП ("), l0019, true), l0019, true);
        for (size_t i = 0; i < n; ++i)
            atdp[i] = amount(l0019, i);
        // Printed as a part of the АТДП amount and therefore not added to itogoAtdp.
        if (l0020)
            limitRow(composed(QStringLiteral("в том числе СМР ("), l0020, true), l0020, true);
        for (size_t i = 0; i < n; ++i)
            itogoAtdp[i] = t.itogoSmrOborud[i] + atdp[i];
        totalRow(QStringLiteral("ИТОГО (СМР+ОБОРУДОВАНИЕ+АТДП)"), itogoAtdp);
    }
    {
        // A heading inside the table: unlike the other rows it has no region children.
        CcReportElement& comment = norm.AddChild(QString());
        comment.SetAttribute(QStringLiteral("Name"), QStringLiteral("ПРОЧ.ЗАТР.УЧТЁННЫЕ НЦС, в т.ч."));
        comment.SetAttribute(QStringLiteral("Type"), shapka);
        comment.SetAttribute(QStringLiteral("IsComment"), QStringLiteral("1"));
    }
    // The chapter totals; a missing record counts 0 and the total before it
    // is carried on.
    const stLimitZatrat* l0001 = findLimit(limits, "0001");
    limitRow(composed(QStringLiteral("Временные зд. и сооруж. - гл.8("), l0001, false), l0001, true);
    // From here each total builds on the one before. Starting at 600, a 0001 amount of 12 gives
    // 612 for chapters 2-8; 0002 with 18 and no 0003 gives 630 for 2-9; 0011 with 10 gives 640 for
    // 2-10.
    for (size_t i = 0; i < n; ++i)
        gl28[i] = amount(l0001, i) + (withAtdp ? itogoAtdp[i] : t.itogoSmrOborud[i]);
    totalRow(QStringLiteral("ИТОГО по гл. 2-8"), gl28);
    const stLimitZatrat* l0002 = findLimit(limits, "0002");
    const stLimitZatrat* l0003 = findLimit(limits, "0003");
    limitRow(composed(QStringLiteral("Зимнее удорожание - гл. 9("), l0002, false), l0002, true);
    limitRow(QStringLiteral("Пусконаладочные работы - гл.9"), l0003, true);
    for (size_t i = 0; i < n; ++i)
        gl29[i] = gl28[i] + amount(l0002, i) + amount(l0003, i);
    totalRow(QStringLiteral("ИТОГО по гл. 2-9"), gl29);
    const stLimitZatrat* l0011 = findLimit(limits, "0011");
    limitRow(composed(QStringLiteral("Строительный контроль("), l0011, false), l0011, true);
    for (size_t i = 0; i < n; ++i)
        gl210[i] = gl29[i] + amount(l0011, i);
    totalRow(QStringLiteral("ИТОГО по гл. 2-10"), gl210);
    const stLimitZatrat* l0014 = findLimit(limits, "0014");
    limitRow(QStringLiteral("ПИР  (в т. ч. экспертиза)"), l0014, true);
    // Records 0017 and 0021, printed next for kind 5, are not part of this sum; the ПИР row
    // already names the экспертиза as included.
    for (size_t i = 0; i < n; ++i)
        gl212[i] = gl210[i] + amount(l0014, i);
    if (metro)
        if (const stLimitZatrat* l = findLimit(limits, "0017"))
            limitRow(QStringLiteral("Экспертиза"), l, true);
    // The last argument is false, so this row carries no Weight, unlike the other limit rows.
    if (metro)
        if (const stLimitZatrat* l = findLimit(limits, "0021"))
            limitRow(composed(QStringLiteral("Проверка достоверности ("), l, false), l, false);
    totalRow(QStringLiteral("ИТОГО по гл. 2-12"), gl212);
    const stLimitZatrat* l0008 = findLimit(limits, "0008");
    limitRow(composed(QStringLiteral("Непредвиденные расходы("), l0008, false), l0008, true);
    // The grand total is not summed from the rows above: it is c[0] as given for the region, so
    // the row of record 0008 does not change it.
    std::vector<long double> c1(n);
    for (size_t i = 0; i < n; ++i)
        c1[i] = regions[i].c[0];
    rows.add(QStringLiteral("ВСЕГО:"), shapka, [&](size_t i) { return Fmt(c1[i]); }, {}, {});
    // The weights of the rows are taken against this value, so its own is 100, or empty when
    // region 1 was not read. The row after it shows the same number without a weight.
    if (n > 1)
        norm.Child(norm.ChildCount() - 1)
            .SetAttribute(QStringLiteral("Weight"), regions[1].read ? QStringLiteral("100") : QString());
    rows.add(QStringLiteral("ИТОГО ПОКАЗ НЦС НА 1 СООРУЖ."), shapka, [&](size_t i) { return Fmt(c1[i]); }, {}, {});
    return t;
}

// `t` must come from AddUkrupShapkaRows for the same regions, as its vectors are indexed by
// region. These rows have no weights, and the totals that the header rounds to whole numbers are
// passed on unrounded here.
void AddUkrupFooterRows(CcReportElement& norm, const std::vector<UkrupRayon>& regions, const UkrupTotals& t)
{
    Rows rows(norm, regions);
    const QString footer = QStringLiteral("Footer");
    const auto row = [&](const QString& name, const std::function<long double(size_t)>& v) {
        rows.add(name, footer, [&](size_t i) { return Fmt(v(i)); }, {}, {});
    };
    // Direct costs and equipment without НР and СП: 450 and 80 give 530.
    row(QStringLiteral("ИТОГО ПО РТМ"), [&](size_t i) { return t.itogoPryamye[i] + regions[i].OBORUD_R; });
    row(QStringLiteral("НАКЛАДНЫЕ РАСХОДЫ"), [&](size_t i) { return regions[i].NR_R; });
    row(QStringLiteral("СМЕТНАЯ ПРИБЫЛЬ"), [&](size_t i) { return regions[i].SP_R; });
    row(QStringLiteral("Всего СМР (c НР и СП)"), [&](size_t i) { return t.vsegoSmr[i]; }); // Latin c, as stored
    row(QStringLiteral("ВСЕГО оборудования ИНЖЕНЕРНОГО в т.ч."), [&](size_t i) { return regions[i].OBING_R; });
    row(QStringLiteral("ВСЕГО оборудования ТЕХНОЛОГИЧЕСКОГО в т.ч."), [&](size_t i) { return regions[i].OBTEX_R; });
    row(QStringLiteral("ОБОРУД. ВСЕГО (ИНЖ + ТЕХНОЛ):"), [&](size_t i) { return regions[i].OBORUD_R; });
    row(QStringLiteral("ИТОГО СМР+ОБОРУДОВАНИЕ"), [&](size_t i) { return t.itogoSmrOborud[i]; });
    row(QStringLiteral("ВСЕГО"), [&](size_t i) { return regions[i].c[0]; });
    row(QStringLiteral("ИТОГО ПОКАЗ. НЦС НА 1 СООРУЖ."), [&](size_t i) { return regions[i].c[0]; });
}

// Fills an element the caller has made. `regions` must not be empty and `i` must lie within it, as
// region 0 is read as the base for whichever region is asked.
void AddUkrupPrcElement(CcReportElement& e, const std::vector<UkrupRayon>& regions, size_t i)
{
    const UkrupRayon& r = regions[i];
    const auto set = [&e, &r](const char* name, const QString& text) {
        // The attribute is set even for a region not read, with an empty text.
        e.SetAttribute(QString::fromLatin1(name), r.read ? text : QString());
    };
    const auto index = [](long double a, long double b) {
        // A base near zero gives "1", that is no change, instead of a division; 150 against 120
        // gives 1.25.
        return std::fabs(double(b)) > 1e-7 ? Fmt(rounding::halfAwayTolerant(a / b, 2)) : QStringLiteral("1");
    };
    // Indexes and weights are written for the second region alone, the one compared with region 0.
    const bool second = i == 1 && regions.size() > 1;
    const UkrupRayon& b = regions[0];
    set("ItogoCenaobrazMachine", Fmt(r.C3OSNV_R));
    // Weights in this element are shares within a section, here of the machines' total c[2], not
    // of the whole cost.
    if (second) {
        set("IndexMachine", index(r.C3OSNV_R, b.C3OSNV_R));
        set("WeightMachine", GetWeightText(r.C3OSNV_R, r.c[2]));
        set("WeightProchieMachine", GetWeightText(r.C3PR_R, r.c[2]));
    }
    set("ItogoProchieMachine", Fmt(r.C3PR_R));
    set("ItogoRazdelMachine", Fmt(r.c[2]));
    set("ItogoCenaobrazOborud", Fmt(r.OBORUD_R));
    // Equipment is not split into two parts: the whole amount stands as price-forming with weight
    // 100, and the attribute for the rest is left empty. Without equipment the weight is empty
    // too.
    if (second) {
        set("IndexOborud", index(r.OBORUD_R, b.OBORUD_R));
        set("WeightOborud", std::fabs(double(r.OBORUD_R)) > 1e-7 ? QStringLiteral("100") : QString());
    }
    set("ItogoProchieOborud", QString());
    set("ItogoRazdelOborud", Fmt(r.OBORUD_R));
    set("ItogoCenaobrazMaterial", Fmt(r.C5PLST_R + r.C5OSNV_R));
    // Price-forming materials and those from price lists count as one group here, both in the
    // index and in the weight.
    if (second) {
        set("IndexMaterial", index(r.C5PLST_R + r.C5OSNV_R, b.C5PLST_R + b.C5OSNV_R));
        set("WeightMaterial", GetWeightText(r.C5PLST_R + r.C5OSNV_R, r.c[4]));
        set("WeightProchieMaterial", GetWeightText(r.C5PR_R, r.c[4]));
    }
    set("ItogoProchieMaterial", Fmt(r.C5PR_R));
    set("ItogoRazdelMaterial", Fmt(r.C5OSNV_R + r.C5PLST_R + r.C5PR_R));
    // Set directly on the element, so Type is there even when the region was not read.
    e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Prc"));
}

namespace {

// The code is accepted with a capital or a small first letter.
bool isMachinistsLabour(const QString& kod)
{
    return kod == QStringLiteral("З1000-0001") || kod == QStringLiteral("з1000-0001");
}

} // namespace

// `enlarged` and hasDelta together let the delta change the common cost; the price text stays the
// plain price in every case.
UkrupResursPrice UkrupResursPriceIn(const UkrupResursInput& in)
{
    const bool big = std::fabs(double(in.cons)) > 1e-7;
    // The unit price is worked out backwards from the sum: c4 500 over cons 10 prints 50. With a
    // delta of 5 the common cost becomes (5 + 50) * 10 = 550. With cons near zero the price is
    // empty and c4 is kept as the cost.
    if (isMachinistsLabour(in.kod)) {
        UkrupResursPrice p{big ? Fmt(in.c4 / in.cons) : QString(), in.c4};
        if (in.enlarged && in.hasDelta && big)
            p.common = (in.delta.delta + in.c4 / in.cons) * in.cons;
        return p;
    }
    const long double P = in.P < 1e-8L ? 0 : in.P;
    UkrupResursPrice p{Fmt(P), in.cons * P};
    if (!in.enlarged || !in.hasDelta)
        return p;
    if (WResurs::IsTrud(in.kod) || WResurs::IsMaterial(in.kod)) {
        // The delta is scaled by the ratio of P to Pb, or taken as it is without a usable base.
        // With cons 10, P 120, Pb 100 and delta 5 the ratio is 1.2 and the cost 10 * (6 + 120) =
        // 1260.
        const long double r = in.hasBase && std::fabs(double(in.Pb)) > 1e-7 ? P / in.Pb : 1;
        p.common = in.cons * (in.delta.delta * r + P);
    } else if (WResurs::IsMashina(in.kod)) {
        // For a machine the delta follows W, and the remainder P - W is multiplied by k. With cons
        // 10, P 120, W 80, Wb 40, delta 5 and k 1.5 the ratio is 2 and the cost 10 * (10 + 80) +
        // 10 * 1.5 * 40 = 1500.
        const long double r = in.hasBase && std::fabs(double(in.Wb)) > 1e-7 ? in.W / in.Wb : 1;
        p.common = in.cons * (in.delta.delta * r + in.W) + in.cons * in.delta.k * (P - in.W);
    }
    return p;
}

// The kind of the code picks the total the share is taken of. No value means no weight for this
// kind of code, which differs from a weight of "0" for an empty total.
std::optional<QString> UkrupResursWeight(const QString& kod, long double common, const UkrupRayon& r)
{
    // Tested before IsTrud, so this code is measured against c[3] whatever the later tests would
    // say.
    if (isMachinistsLabour(kod))
        return GetWeightText(common, r.c[3]);
    if (WResurs::IsTrud(kod))
        return GetWeightText(common, r.c[1]);
    if (WResurs::IsMaterial(kod))
        return GetWeightText(common, r.c[4]);
    if (WResurs::IsMashina(kod))
        return GetWeightText(common, r.c[2]);
    if (WResurs::IsKodP(kod))
        return GetWeightText(common, r.OBORUD_R);
    return std::nullopt;
}

} // namespace reporttree
