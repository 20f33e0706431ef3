/*
 * Supplies the text, visibility and mismatch functions of the positions grid and ties them
 * together in one static table. PositionsGrid::SetColumns wraps each text function in a computed
 * column, which calls it with the record to be shown. The functions have no state of their own:
 * everything comes from the form and the record passed in. Since the table stores plain function
 * pointers, every function must keep the exact signature of its PositionColumn member.
 */
#include "positions/PositionColumns.h"

#include "basefiles/TForm1Lookups.h"
#include "core/WEdIzm.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1PriceTexts.h"

#include <array>

namespace {

QByteArray field(dbf::Table& r, const char* name)
{
    return r.FieldByName(name).AsString();
}

PositionKey keyOf(dbf::Table& r)
{
    // The key's fifth part, rost, is not filled from the record.
    return {field(r, "TIP"), field(r, "SBOR"), field(r, "TABL"), field(r, "POZ")};
}

QString ordinal(TForm1& form, dbf::Table& r)
{
    return TForm1KodNormativa(form).GetNomerPP(r);
}

QString code(TForm1& form, dbf::Table& r)
{
    return TForm1KodNormativa(form).MakeKodNormativa(keyOf(r));
}

QString name(TForm1& form, dbf::Table& r)
{
    QByteArray kei;
    // GetPositionNaim also reports a unit code and whether it found the position; the column needs
    // only the text, so both are dropped.
    bool found = false;
    return TForm1Lookups(form).GetPositionNaim(
        {field(r, "TIP"), KeyPart3(field(r, "SBOR")), KeyPart3(field(r, "TABL")), KeyPart3(field(r, "POZ"))}, kei,
        found);
}

QString unit(TForm1& form, dbf::Table& r)
{
    return QStringLiteral("  ") +
           WEdIzm::GetEdIzmName(PartOf<MainWindowState>(form).ED_IZM_Table.get(), field(r, "KEI"));
}

// Prices and counts are read into records of their own: the current position
// stays as it is.
QString c1(TForm1& form, dbf::Table& r)
{
    // Both the record and the value exist only to receive what GetC1Text reads; the cell uses just
    // the returned text.
    PositionRecords::stNormativRead read;
    long double value = 0;
    return TForm1PriceTexts(form).GetC1Text(keyOf(r), value, read);
}

QString c2(TForm1& form, dbf::Table& r)
{
    PositionRecords::stNormativRead read;
    long double value = 0;
    return TForm1PriceTexts(form).GetC2Text(keyOf(r), value, read);
}

QString edition(TForm1& form, dbf::Table& r)
{
    return CodePage::fromOem(TForm1KodNormativa(form).GetRedNormativa(r));
}

// The norms using the resource in collections of type 5, 6, 7 and in all.
template <size_t I> QString workKindCount(TForm1& form, dbf::Table& r)
{
    const std::array<int, 4> n = PositionsGrid::WorkKindCounts(form, keyOf(r));
    // A zero count leaves the cell blank, so a resource no norm uses looks the same as one shown
    // without an index.
    return n[I] ? QString::number(n[I]) : QString();
}

// The three kinds' counts do not add up to the total.
bool countsDisagree(TForm1& form, dbf::Table& r)
{
    const std::array<int, 4> n = PositionsGrid::WorkKindCounts(form, keyOf(r));
    // Counts 2, 1, 0 with a total of 4 are flagged: one use lies in a collection of some other
    // type. Without the index all four are zero and nothing is flagged.
    return n[0] + n[1] + n[2] != n[3];
}

bool inResourceCollections(const QString&, bool resources, bool)
{
    return resources;
}

bool withSecondPrice(const QString& kind, bool resources, bool)
{
    return resources && kind != u"l";
}

bool withWorkKinds(const QString& kind, bool resources, bool workKinds)
{
    // Kind "x" is not one of IsResourceKind's, so it is named here to get the counts as well.
    return workKinds && (resources || kind == u"x");
}

} // namespace

bool IsResourceKind(const QString& kind)
{
    return kind == u"l" || kind == u"c" || kind == u"p";
}

const std::vector<PositionColumn>& PositionColumns()
{
    using S = PositionColumn::Shown;
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order of the rows is the order of the grid's columns. Rows that give no Shown
    // value are `Always`, and a `ByKind` row must also name its rule.
    static const std::vector<PositionColumn> columns = {
        {QStringLiteral("№ п/п"), {}, 60, left, &ordinal, S::Never},
        {QStringLiteral("Код норматива"), QStringLiteral("Код ресурса"), 138, left, &code},
        {QStringLiteral("Наименование норматива"), QStringLiteral("Наименование ресурса"), 377, left, &name},
        {QStringLiteral("Ед. изм."), {}, 119, left, &unit},
        {QStringLiteral("C1"), {}, 70, right, &c1, S::ByKind, &inResourceCollections},
        {QStringLiteral("C2"), {}, 64, right, &c2, S::ByKind, &withSecondPrice},
        {QStringLiteral("Версия"), {}, 64, Qt::AlignCenter, &edition},
        {QStringLiteral("Стр."), {}, 44, right, &workKindCount<0>, S::ByKind, &withWorkKinds},
        {QStringLiteral("Рем."), {}, 44, right, &workKindCount<1>, S::ByKind, &withWorkKinds},
        {QStringLiteral("Монт."), {}, 44, right, &workKindCount<2>, S::ByKind, &withWorkKinds},
        {QStringLiteral("Сум."), {}, 43, right, &workKindCount<3>, S::ByKind, &withWorkKinds, &countsDisagree},
    };
    return columns;
}
