/*
 * Builds the comparison report's tree one row at a time, filling each from resource lines that
 * found no partner on the other side. AddRplNormsRowsForKind picks one kind's leftovers and turns
 * them into rows, and AddRplNormsRow hangs each under its collection and norm, opening those
 * elements only when a row needs them. The caller's State carries the open elements from call to
 * call, so norms must arrive grouped by collection. Both name positions through SrcKod, which
 * reads the base once per key.
 */
#include "edits/TForm1RplNorms.h"

#include "core/CcReportElement.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PositionRecords.h"
#include "platform/base/CodePage.h"
#include "positions/TForm1PozNames.h"
#include "positions/TForm1TableNames.h"

namespace {

// Only the resource's letter is folded to upper case, so open and closed lines fall under one
// kind; `kind` itself must be passed in upper case.
bool ofKind(const QString& kod, const QString& kind)
{
    return !kod.isEmpty() && kod.left(1).toUpper() == kind;
}

} // namespace

QString TForm1RplNorms::SrcKod(const PositionKey& key)
{
    // Padding makes short and blank-padded forms of a key share one entry: parts "1" and "1  "
    // give the same ten bytes.
    const QByteArray stored = key.tip.leftJustified(1, ' ') + key.sbor.leftJustified(3, ' ') +
                              key.tabl.leftJustified(3, ' ') + key.poz.leftJustified(3, ' ');
    const auto kept = m_srcKods.constFind(stored);
    if (kept != m_srcKods.constEnd())
        return *kept;
    QString code = TForm1PozNames(m_form).ReadSrcNorm(key.Position()).trimmed();
    // A base that keeps no source code (a blank field, or none) names the
    // position by its own code, so that no row of the document goes unnamed
    // (under its upper-case letter: SRC_NORM too is one code for an open and
    // a closed line).
    if (code.isEmpty()) {
        PositionKey upper = key;
        upper.tip = CodePage::toOem(CodePage::fromOem(key.tip).toUpper());
        code = TForm1KodNormativa(m_form).MakeKodNormativa(upper);
    }
    return *m_srcKods.insert(stored, code);
}

void TForm1RplNorms::AddRplNormsRow(const PositionKey& norm, State& state, CcReportElement& root, dbf::Table& sborniki,
                                    const Row& row)
{
    // Only the last collection is remembered, so returning to an earlier one opens a second
    // element for it. The norm pointer is dropped because it belongs to the previous collection's
    // element.
    if (norm.tip != state.tip || norm.sbor != state.sbor) {
        state.tip = norm.tip;
        state.sbor = norm.sbor;
        state.sbornik = &root.AddChild(QString());
        QString kod, name;
        TForm1TableNames(m_form).ReadSbornikName(sborniki, norm.tip, norm.sbor, kod, name);
        state.sbornik->SetAttribute(QStringLiteral("Name"), name);
        state.norma = nullptr;
    }
    if (!state.norma) {
        state.norma = &state.sbornik->AddChild(QString());
        state.norma->SetAttribute(QStringLiteral("Code"), SrcKod(norm));
    }
    CcReportElement& e = state.norma->AddChild(QString());
    e.SetAttribute(QStringLiteral("TERCode"), row.TERCode);
    e.SetAttribute(QStringLiteral("TERRash"), row.TERRash);
    e.SetAttribute(QStringLiteral("TERUnit"), row.TERUnit);
    e.SetAttribute(QStringLiteral("GESNCode"), row.GESNCode);
    e.SetAttribute(QStringLiteral("GESNRash"), row.GESNRash);
    e.SetAttribute(QStringLiteral("GESNUnit"), row.GESNUnit);
}

void TForm1RplNorms::AddRplNormsRowsForKind(const QString& kind, const std::vector<PositionRecords::RV>& ter,
                                            const std::vector<stRV>& gesn, const PositionKey& norm, State& state,
                                            CcReportElement& root, dbf::Table& sborniki)
{
    std::vector<const PositionRecords::RV*> terLeft;
    for (const PositionRecords::RV& r : ter)
        if (ofKind(r.Kod, kind) && !r.Flag)
            terLeft.push_back(&r);
    std::vector<const stRV*> gesnLeft;
    for (const stRV& r : gesn)
        if (ofKind(r.Kod, kind) && !r.Matched)
            gesnLeft.push_back(&r);
    auto terSide = [&](const PositionRecords::RV& r, Row& row) {
        row.TERCode = SrcKod({r.TIP, r.SBOR, r.TABL, r.POZ});
        row.TERRash = r.RashodText;
        row.TERUnit = r.EdIzm;
    };
    auto gesnSide = [&](const stRV& r, Row& row) {
        row.GESNCode = SrcKod({r.TIP, r.SBOR, r.TABL, r.POZ});
        row.GESNRash = r.RashodText;
        row.GESNUnit = r.EdIzm;
    };
    // One leftover on each side is taken as a replacement and shares a row. With two on the TER
    // side and one on the GESN side, nothing tells which belong together, so three rows come out,
    // each with the other side's texts empty.
    if (terLeft.size() == 1 && gesnLeft.size() == 1) {
        Row row;
        terSide(*terLeft.front(), row);
        gesnSide(*gesnLeft.front(), row);
        AddRplNormsRow(norm, state, root, sborniki, row);
        return;
    }
    for (const PositionRecords::RV* r : terLeft) {
        Row row;
        terSide(*r, row);
        AddRplNormsRow(norm, state, root, sborniki, row);
    }
    for (const stRV* r : gesnLeft) {
        Row row;
        gesnSide(*r, row);
        AddRplNormsRow(norm, state, root, sborniki, row);
    }
}
