/*
 * Turns an adjustment into report content in two forms. FillReportElement writes it as attributes
 * of one element and its child rows, while the AdjustReportTexts methods each return the text of
 * one cell. Cells with several values are joined by listCell, and the resource columns go through
 * perResource so that their lines match. Codes are printed by the ReportCodePrinter in both forms,
 * but the forms differ in how they show numbers and unset values, so a change to one does not
 * carry over to the other.
 */
#include "adjustments/AdjustReport.h"

#include "adjustments/TSheetImport.h"
#include "core/CcReportElement.h"
#include "core/WString.h"

namespace BasAdjust {
namespace {

// Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 gives 0.3. The decimal
// separator is a point whatever the locale.
QString reportNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// The lines ended by "\n", the last "\n" a blank.
QString listCell(const QStringList& lines)
{
    if (lines.isEmpty())
        return {};
    // Two lines A and B become "A\nB ". Even a single empty line leaves one character here, so
    // back() has something to replace.
    QString text = lines.join(u'\n') + u'\n';
    text.back() = u' ';
    return text;
}

// Empty text gives an empty cell whatever the mode. Mode 0 puts a plus sign on a line above the
// text, mode 1 an equals sign, and any other mode leaves the text bare.
QString correction(const Str::CStr& text, unsigned char mode)
{
    if (QString(text).isEmpty())
        return {};
    if (mode == 0)
        return QStringLiteral("\t+\n") + QString(text);
    if (mode == 1)
        return QStringLiteral("\t=\n") + QString(text);
    return QString(text);
}

// Only a blank sign together with an empty formula counts as nothing. A sign of * with 1,2 gives
// *1,2, and a blank sign before a formula stays as a leading space.
QString formula(const TResource& r)
{
    return r.mSign == ' ' && QString(r.mFormula).isEmpty() ? QString()
                                                           : QString(QChar::fromLatin1(r.mSign)) + QString(r.mFormula);
}

// Exactly -1 and -2 are shown as a blank. FillReportElement does not use this function and writes
// such values as numbers.
QString coefficient(double value)
{
    return value == -1.0 || value == -2.0 ? QStringLiteral(" ") : WString::FloatToStr(value);
}

// Every resource adds a line, even an empty one. Skipping one would shift the lines below it
// against the neighbouring resource columns.
template <typename F> QString perResource(const TAdjustment& a, F line)
{
    QStringList lines;
    for (const TResource& r : a.mBody.mResources)
        lines << line(r);
    return listCell(lines);
}

// Lines come in ascending order of the map key, which is printed: key 3 with the text 1,2 and the
// separator " = " ends as "3 = 1,2" after the letter.
QString entries(const std::map<int, Str::CStr>& cells, const QString& separator)
{
    QStringList lines;
    for (const auto& [n, text] : cells)
        lines << QStringLiteral("C") + QString::number(n) + separator + QString(text);
    return listCell(lines);
}

} // namespace

// An index outside the list, negative included, gives an empty name instead of an invalid access.
QString GetNRSPTypeName(int index)
{
    const QStringList& types = TSheetImport::NRSPTypes();
    return index >= 0 && index < types.size() ? types[index] : QString();
}

// Row 0 is the element itself and row n is its child n - 1, with missing children added on the
// way: asking for row 3 when one child exists adds two. The pointers in rows are reused after
// later AddChild calls, so existing children must stay at their addresses. rows must belong to
// this element, and n must not be negative.
CcReportElement& GetRowElement(int n, CcReportElement& element, std::vector<CcReportElement*>& rows)
{
    if (n == 0)
        return element;
    while (int(rows.size()) < n)
        rows.push_back(&element.AddChild(QString()));
    return *rows[size_t(n - 1)];
}

void FillReportElement(const TAdjustment& a, CcReportElement& element, const ReportCodePrinter& print)
{
    // One set of rows serves all the lists below. Row k holds the k-th range, the k-th resource
    // and the k-th entry of each map side by side, though they are otherwise unrelated, and the
    // longest list decides how many children appear.
    std::vector<CcReportElement*> rows;
    const auto row = [&](int n) -> CcReportElement& { return GetRowElement(n, element, rows); };
    const TDescriptAdjust& d = a.mDescript;
    const TGeneral& g = a.mBody.mGeneral;
    element.SetAttribute(QStringLiteral("ID"), QString::number(d.mId));
    element.SetAttribute(QStringLiteral("Code"), d.mCode);
    element.SetAttribute(QStringLiteral("Name"), d.mName);
    element.SetAttribute(QStringLiteral("Note"), d.mNote);
    for (int i = 0; i < d.mRange.Count(); ++i) {
        const QString from = print(d.mRange.Begin(i), false), to = print(d.mRange.End(i), false);
        row(i).SetAttribute(QStringLiteral("OtDo"), from + QStringLiteral(" - ") + to);
        row(i).SetAttribute(QStringLiteral("Ot"), from);
        row(i).SetAttribute(QStringLiteral("Do"), to);
    }
    // The sign goes to row 0 and the text to row 1, so a filled name or note creates a child even
    // when there is only one range. Here every mode other than 0 gives the equals sign, unlike in
    // correction.
    for (auto [name, text, mode] : {std::tuple{QStringLiteral("AdjName"), QString(g.mAdjName), g.mAdjNameMode},
                                    std::tuple{QStringLiteral("AdjNote"), QString(g.mAdjNote), g.mAdjNoteMode}}) {
        if (text.isEmpty())
            continue;
        row(0).SetAttribute(name, mode == 0 ? QStringLiteral("+") : QStringLiteral("="));
        row(1).SetAttribute(name, text);
    }
    element.SetAttribute(QStringLiteral("AdjUnit"), g.mEI.mName);
    for (auto [name, value, type] :
         {std::tuple{QStringLiteral("NR"), g.mNR, g.mNRType}, std::tuple{QStringLiteral("SP"), g.mSP, g.mSPType}}) {
        // A negative value means not set and writes neither the value nor its type. Zero is a real
        // value and is written.
        if (value < 0)
            continue;
        row(0).SetAttribute(name, reportNumber(value));
        row(1).SetAttribute(name, GetNRSPTypeName(type));
    }
    // The attribute needs both a letter and a name; with either missing it is left out.
    if (g.mOpred.mLetter != 0 && !QString(g.mOpred.mName).isEmpty())
        element.SetAttribute(QStringLiteral("Opred"), g.mOpred.mName);
    for (int j = 0; j < int(a.mBody.mResources.size()); ++j) {
        const TResource& r = a.mBody.mResources[size_t(j)];
        CcReportElement& e = row(j);
        e.SetAttribute(QStringLiteral("ResCodeOld"), print(r.mCodeOld, true));
        e.SetAttribute(QStringLiteral("ResCodeNew"), print(r.mCodeNew, true));
        e.SetAttribute(QStringLiteral("C1"), reportNumber(r.mC1));
        e.SetAttribute(QStringLiteral("C2"), reportNumber(r.mC2));
        e.SetAttribute(QStringLiteral("ResUnit"), r.mEI.mName);
        // The test is on the formula text alone, so a sign without a formula adds no attribute.
        if (!QString(r.mFormula).isEmpty())
            e.SetAttribute(QStringLiteral("Formula"), formula(r));
    }
    int t = 0;
    // t counts entries while n is the printed number, so gaps in the numbering leave no empty
    // rows: entries 2 and 7 go to rows 0 and 1.
    for (const auto& [n, nach] : a.mBody.mNach)
        row(t++).SetAttribute(QStringLiteral("Nachisl"),
                              QStringLiteral("Н") + QString::number(n) + QStringLiteral(" = ") + QString(nach.mValue));
    // Each map starts again at row 0, beside the entries already placed there.
    t = 0;
    for (const auto& [n, text] : g.mPoprav)
        row(t++).SetAttribute(QStringLiteral("Poprav"),
                              QStringLiteral("П") + QString::number(n) + QStringLiteral(" = ") + QString(text));
    t = 0;
    for (const auto& [n, text] : g.mPrice)
        row(t++).SetAttribute(QStringLiteral("Price"),
                              QStringLiteral("С") + QString::number(n) + QStringLiteral(" = ") + QString(text));
}

QString AdjustReportTexts::TextKod(const TAdjustment& a)
{
    return a.mDescript.mCode;
}

QString AdjustReportTexts::TextName(const TAdjustment& a)
{
    return a.mDescript.mName;
}

QString AdjustReportTexts::TextNameAdj(const TAdjustment& a)
{
    return correction(a.mBody.mGeneral.mAdjName, a.mBody.mGeneral.mAdjNameMode);
}

QString AdjustReportTexts::TextPrimAdj(const TAdjustment& a)
{
    return correction(a.mBody.mGeneral.mAdjNote, a.mBody.mGeneral.mAdjNoteMode);
}

// With m_noSbornik set, everything up to and including the first dash is cut from both bounds:
// 01-02-003 becomes 02-003. A code without a dash stays whole.
QString AdjustReportTexts::TextRange(const TAdjustment& a) const
{
    const auto code = [this](const CcKodSplit& bound) {
        QString text = m_print(bound, false);
        if (m_noSbornik) {
            const qsizetype dash = text.indexOf(u'-');
            if (dash >= 0)
                text.remove(0, dash + 1);
        }
        return text;
    };
    QStringList lines;
    for (int i = 0; i < a.mDescript.mRange.Count(); ++i)
        lines << code(a.mDescript.mRange.Begin(i)) + QStringLiteral(" - ") + code(a.mDescript.mRange.End(i));
    return listCell(lines);
}

QString AdjustReportTexts::TextKodesOldRes(const TAdjustment& a) const
{
    return perResource(a, [this](const TResource& r) { return m_print(r.mCodeOld, true); });
}

QString AdjustReportTexts::TextKodesNewRes(const TAdjustment& a) const
{
    return perResource(a, [this](const TResource& r) { return m_print(r.mCodeNew, true); });
}

QString AdjustReportTexts::TextEdIzmRes(const TAdjustment& a)
{
    return perResource(a, [](const TResource& r) { return QString(r.mEI.mName); });
}

QString AdjustReportTexts::TextFormulaRashRes(const TAdjustment& a)
{
    return perResource(a, [](const TResource& r) { return formula(r); });
}

QString AdjustReportTexts::TextC1Res(const TAdjustment& a)
{
    return perResource(a, [](const TResource& r) { return coefficient(r.mC1); });
}

QString AdjustReportTexts::TextC2Res(const TAdjustment& a)
{
    return perResource(a, [](const TResource& r) { return coefficient(r.mC2); });
}

// Entries are listed in ascending order of their number, one to a line.
QString AdjustReportTexts::TextNachisl(const TAdjustment& a)
{
    QStringList lines;
    for (const auto& [n, nach] : a.mBody.mNach)
        lines << QStringLiteral("H") + QString::number(n) + QStringLiteral(" = ") + QString(nach.mValue);
    return listCell(lines);
}

QString AdjustReportTexts::TextEdIzmAdj(const TAdjustment& a)
{
    return a.mBody.mGeneral.mEI.mName;
}

QString AdjustReportTexts::TextZCHRAdj(const TAdjustment& a)
{
    return entries(a.mBody.mGeneral.mPrice, QStringLiteral(" = "));
}

QString AdjustReportTexts::TextPoprAdj(const TAdjustment& a)
{
    return entries(a.mBody.mGeneral.mPoprav, QStringLiteral(" : "));
}

QString AdjustReportTexts::TextOprAdj(const TAdjustment& a)
{
    return a.mBody.mGeneral.mOpred.mName;
}

// Only exactly -1 means not set and gives an empty cell. Zero and other negative values are
// printed, whereas FillReportElement leaves out every negative one.
QString AdjustReportTexts::TextNaklAdj(const TAdjustment& a)
{
    return a.mBody.mGeneral.mNR == -1.0 ? QString() : WString::FloatToStr(a.mBody.mGeneral.mNR);
}

// Uses the same -1 marker as TextNaklAdj, so the two cells go blank under the same rule.
QString AdjustReportTexts::TextSmetAdj(const TAdjustment& a)
{
    return a.mBody.mGeneral.mSP == -1.0 ? QString() : WString::FloatToStr(a.mBody.mGeneral.mSP);
}

} // namespace BasAdjust
