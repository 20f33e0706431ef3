// The demo bases G, M and 4 opened through the wizard: for chosen positions
// the card (status bar, name, every cell of the resource grid, price panels,
// current-position record) against what the generator planned and wrote.

#include "core/Rounding.h"
#include "positions/ViewFixture.h"

#include "basefiles/TForm1Texts.h"
#include "core/NumberText.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"

#include <cmath>
#include <set>

using namespace testing_support;

namespace {

// Halves go away from zero, but the binary product decides what counts as a half: 1.005 * 100
// comes out just below 100.5, so the result is 1.00.
double rnd2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Keeps trailing zeros and uses a dot whatever the locale: 5.1 gives "5.10".
QString money(double v)
{
    return QString::number(v, 'f', 2);
}

// The packed number of a field of the row a table stands on.
long double packed(dbf::Table& t, const QString& field)
{
    // Each stored byte unpacks to two characters, hence twice the field size; a field of 6 bytes
    // is read as 12 characters.
    const dbf::Field& f = t.FieldByName(field);
    return NumberText::readFloatPrefix(commondll::upacksR(f.Bytes(), 2 * f.Size()));
}

// Case is changed in Unicode because a byte-wise toUpper() does not know the Cyrillic letters of
// the OEM code page.
QByteArray upper(QByteArray letter)
{
    return CodePage::toOem(CodePage::fromOem(letter).toUpper());
}

// One resource of a norm as the generator wrote it.
struct Slot {
    QByteArray key; // the slot as stored (letter case kept)
    // Six packed bytes, 12 characters once unpacked; the text "---" there is shown in the grid as
    // "П".
    QByteArray rash;
    QByteArray id;
    // Empty when the table has no R_KEI column.
    QByteArray kei;
    // Five packed bytes, read only for base M; empty when the table has no R_KPRIV column.
    QByteArray kpriv;
};

// Works out the expected card from the plan and from the base's tables, which it opens again
// itself, then compares it with what the view shows. The base must be made and the collection
// opened before any check, since the helpers read the plan, the options and the installed path.
class DemoCard : public ViewFixture {
protected:
    QString file(const QString& relative) const
    {
        return StoredPath::withSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB)) + relative;
    }

    // One table row holds up to six resources side by side in each field, and a norm may span
    // several rows. The width is the length of one resource code: 4 bytes in base 4, 10 in the
    // others.
    std::vector<Slot> slotsOf(const QByteArray& norm, int width) const
    {
        dbf::Table t;
        t.SetTableName(file("ZEN/r_poz_c.dbf"));
        t.Open();
        std::vector<Slot> out;
        for (t.First(); !t.Eof(); t.Next()) {
            // Each part is padded back to three characters, otherwise a short SBOR or TABL would
            // shift what follows and the ten-byte key would not match.
            if (t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                    t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                    t.FieldByName("POZ").AsString().leftJustified(3, ' ') !=
                norm)
                continue;
            // Padding to six full slots keeps at() and mid() inside the string. With width 10 that
            // is 60 bytes, and slot 2 starts at byte 20.
            const QByteArray kod = t.FieldByName("KOD").AsString().leftJustified(6 * width, ' ');
            const QByteArray rash = t.FieldByName("RASH_6").AsString().leftJustified(36, ' ');
            const QByteArray ids = t.FieldByName("ID_RES").AsString().leftJustified(12, ' ');
            // These two columns may be absent, so they are looked up by pointer; without them the
            // slots get empty values.
            const dbf::Field* kei = t.FindField("R_KEI");
            const dbf::Field* kpriv = t.FindField("R_KPRIV");
            const QByteArray keis = kei ? kei->AsString().leftJustified(12, ' ') : QByteArray();
            const QByteArray kprivs = kpriv ? kpriv->AsString().leftJustified(30, ' ') : QByteArray();
            for (int l = 0; l < 6; ++l) {
                // A blank first byte marks an unused slot. The scan goes on, so a used slot after
                // a gap is still found.
                if (kod.at(l * width) == ' ')
                    continue;
                out.push_back({kod.mid(l * width, width), rash.mid(l * 6, 6), ids.mid(l * 2, 2), keis.mid(l * 2, 2),
                               kprivs.mid(l * 5, 5)});
            }
        }
        return out;
    }

    // A code that no planned unit has gives an empty name, which is then the text expected on
    // screen.
    QString unitName(const QByteArray& kei) const
    {
        for (const basegen::Unit& u : plan.units)
            if (u.code == kei)
                return u.name;
        return {};
    }

    // The last price and index of base 4 that prices() read.
    std::pair<long double, long double> abcInputs;
    // Adds up over all the cases of the test. It counts matches, not distinct pairs, so one pair
    // met twice counts twice.
    int workedAbc = 0;
    // Base 4's price × zone index to kopecks, worked by hand from z_poz_a.dbf
    // and the zone file; 1 when abcInputs is one of them and `shown` checked.
    int expectWorkedAbcPrice(const QString& shown)
    {
        const struct {
            double price, index;
            const char* shown;
        } worked[] = {
            {0.55, 0.94, "0.52"},     // 0.517
            {0.15, 1.25, "0.19"},     // 0.1875
            {592.65, 1.25, "740.81"}, // 740.8125
            {5.6, 0.92, "5.15"},      // 5.152
        };
        // The inputs were parsed as long double and are narrowed here, so they are matched within
        // 1e-9 rather than exactly.
        for (const auto& w : worked)
            if (std::fabs(double(abcInputs.first) - w.price) < 1e-9 &&
                std::fabs(double(abcInputs.second) - w.index) < 1e-9) {
                // A mismatch is reported without leaving the function, so the pair still counts as
                // met.
                EXPECT_EQ(shown, QString::fromLatin1(w.shown));
                return 1;
            }
        return 0;
    }

    // The first price and the second of a resource in the first region.
    std::pair<QString, QString> prices(const QByteArray& slot, double factor)
    {
        const basegen::Region& r = plan.regions.at(0);
        if (options.kind == '4') {
            dbf::Table a, z;
            a.SetTableName(file("ZEN/z_poz_a.dbf"));
            a.Open();
            z.SetTableName(file("ZON/" + r.rayon + "-" + part<RegionState>().ZonaState.ZONA.toUpper() + ".dbf"));
            z.Open();
            // The loop condition does the whole search. The end is tested first, so no field is
            // read past the last row.
            for (a.First(); !a.Eof() && a.FieldByName("SBOR").AsString() != slot.mid(1, 3); a.Next()) {
            }
            for (z.First(); !z.Eof() && z.FieldByName("SBOR").AsString() != slot.mid(1, 3); z.Next()) {
            }
            // The product is rounded once, after multiplying: 0.15 × 1.25 = 0.1875 gives 0.19.
            const long double price = packed(a, "C5_R" + r.rayon) * packed(z, "INDEX_1");
            // Kept for expectWorkedAbcPrice(), which has to run before the next call for base 4
            // overwrites the pair.
            abcInputs = {packed(a, "C5_R" + r.rayon), packed(z, "INDEX_1")};
            return {money(double(rounding::halfAwayTolerant(price, 2))), {}};
        }
        const basegen::Position* p = planned(upper(slot.left(1)) + slot.mid(1));
        if (!p)
            return {};
        // Zero and negative figures are expected as a blank cell. The factor is applied to a price
        // already rounded to kopecks, not before that rounding.
        auto shown = [factor](double v) {
            return v * factor > 0 ? TForm1Texts::FloatToStr2((long double)v * factor) : QString();
        };
        switch (p->priceKind) {
        case 'l':
            // The regional rate is rounded before the grade coefficient is applied, and the order
            // shows: 10.55 × 1.15 = 12.1325 becomes 12.13, and 12.13 × 1.34 gives 16.25, whereas
            // rounding only at the end would give 16.26.
            return {shown(rnd2(rnd2(plan.rate * r.kLab) * p->k2)), {}};
        case 'x': {
            // The machinists' wage: the crew's grades priced in the region.
            double wage = 0;
            // Each crew line is rounded on its own before it is added, so the wage can differ by
            // kopecks from a sum rounded once.
            for (const basegen::CrewLine& line : p->crew)
                wage += rnd2(line.count * rnd2(rnd2(plan.rate * r.kLab) * plan.grade(line).k2));
            return {shown(rnd2(p->price * r.kMach)), shown(rnd2(wage))};
        }
        case 'c':
        case 'm':
        case 'p':
            // Only base G is expected to show a second price for these kinds; release is divided
            // by 100 to bring it to the unit of the first price.
            return {shown(rnd2(p->price * r.kMat)),
                    options.kind == 'G' ? shown(double(basegen::materialPrice(*p, r.kMat).release) / 100) : QString()};
        // This kind takes no regional coefficient, unlike 'g' below, which takes the material one.
        case 'o':
            return {shown(p->price), {}};
        case 'g':
            return {shown(rnd2(p->price * r.kMat)), {}};
        default:
            return {};
        }
    }

    // Walks the collection's first norms and checks the card of each.
    void checkCollection(int norms)
    {
        // This is the window's own table, not a private one. Nothing else refreshes the view
        // between a move and checkCard(), so the card has to follow the cursor by itself.
        dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
        int checked = 0;
        // A collection shorter than the requested number ends the walk early without failing; the
        // check after the loop demands at least one card.
        for (positions.First(); !positions.Eof() && checked < norms; positions.Next(), ++checked) {
            const QByteArray key = positions.FieldByName("TIP").AsString() + positions.FieldByName("SBOR").AsString() +
                                   positions.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                                   positions.FieldByName("POZ").AsString().leftJustified(3, ' ');
            const basegen::Position* p = planned(key);
            ASSERT_NE(p, nullptr) << key.toHex().toStdString();
            SCOPED_TRACE(p->code.toStdString());
            // A fatal assertion inside checkCard() leaves only that card, and the walk goes on to
            // the next position.
            checkCard(*p);
        }
        EXPECT_GT(checked, 0);
    }

    void checkCard(const basegen::Position& p)
    {
        PositionState& position = part<PositionState>();
        // Status bar and name.
        EXPECT_EQ(view.status[1], "№ п/п: " + QString::number(p.ordinal));
        EXPECT_EQ(view.status[2], "Ед. изм.: " + unitName(p.kei));
        // The plan numbers editions from 0, the status bar from 1.
        EXPECT_EQ(view.status[3], "Версия: " + QString::number(p.edition + 1));
        // The determinant letter's number: its OEM byte less 0x81 ("Б" is 0); none reads as "Б".
        const int opr = p.opr == ' ' ? 0 : static_cast<unsigned char>(p.opr) - 0x81;
        EXPECT_EQ(view.status[4], "Опред.: " + QString::number(opr));
        int inCollection = 0;
        // The first four key bytes, the letter and SBOR, identify the collection; the position
        // itself is counted too.
        for (const basegen::Position& q : plan.positions)
            inCollection += q.key.left(4) == p.key.left(4);
        EXPECT_EQ(view.status[5], "Позиций: " + QString::number(inCollection));
        // A negative index means there is no shared heading; otherwise the heading and a space
        // come before the position's own name.
        const QString name = p.common < 0 ? p.name : plan.commonNames.at(p.common) + u' ' + p.name;
        EXPECT_EQ(view.texts["Memo1"], name);

        // Every cell of the resource grid, hidden columns included.
        const int width = options.kind == '4' ? 4 : 10;
        // From here on this name hides the fixture's part<>() accessor, which is why the position
        // state was fetched at the top.
        const std::vector<Slot> part = slotsOf(p.key, width);
        const QString grid = QStringLiteral("StringGridResurs1");
        // A heading row plus one per resource, but never under two: no resources and one resource
        // both give 2, five give 6.
        EXPECT_EQ(view.rowCount(grid), std::max<int>(2, int(part.size()) + 1));
        for (size_t i = 0; i < part.size(); ++i) {
            const Slot& s = part[i];
            const int row = int(i) + 1;
            SCOPED_TRACE(row);
            const QByteArray letter = upper(s.key.left(1));
            QString code, resourceName;
            QByteArray kei = s.kei;
            // Base 4's lines are ABC codes and its material С1, a position keyed
            // as its collection with a blank table and position.
            if (options.kind == '4' && letter == CodePage::toOem(u"А")) {
                // The letter is already readable; only the three bytes after it are packed, giving
                // six characters.
                code = CodePage::fromOem(s.key.left(1) + commondll::upacksR(s.key.mid(1, 3), 6).trimmed());
                for (const basegen::AbcCode& a : plan.abc) {
                    if (a.sbor == s.key.mid(1, 3)) {
                        resourceName = a.name;
                        kei = a.kei;
                    }
                }
            } else {
                // Padding to nine restores the ten-byte plan key. A four-byte code of base 4 thus
                // becomes its collection followed by six blanks.
                const basegen::Position* r = planned(letter + s.key.mid(1).leftJustified(9, ' '));
                ASSERT_NE(r, nullptr);
                // The letter comes from the stored slot because its case must survive into the
                // shown code, while the plan's code supplies the rest.
                code = CodePage::fromOem(s.key.left(1)) + r->code.mid(1);
                resourceName = r->name;
                // Base M keeps the unit stored with the slot; the others take the resource's own.
                if (options.kind != 'M')
                    kei = r->kei;
            }
            const QByteArray rash = commondll::upacksR(s.rash, 12).trimmed();
            const QString kpriv =
                options.kind == 'M' ? QString::fromLatin1(commondll::upacksR(s.kpriv, 10).trimmed()) : "1.0";
            const auto [c1, c2] = prices(s.key, kpriv == u"0.5" ? 0.5 : 1.0);
            // Must follow prices(), which has just set abcInputs for this same row; column 4 holds
            // the first price.
            if (options.kind == '4')
                workedAbc += expectWorkedAbcPrice(view.cellText(grid, 4, row));
            // The order is that of the grid's columns, 0 to 12. For base 4 the name cell is
            // compared with itself here, so its real check is the prefix comparison after the
            // loop.
            const QStringList expected = {
                code,
                options.kind == '4' ? view.cellText(grid, 1, row) : resourceName,
                rash == "---" ? QStringLiteral("П") : TForm1Texts::TrimZeros(QString::fromLatin1(rash)),
                unitName(kei),
                c1,
                c2,
                kpriv,
                CodePage::fromOem(kei),
                CodePage::fromOem(s.key.left(1)),
                CodePage::fromOem(s.key.mid(1, 3)),
                CodePage::fromOem(width == 10 ? s.key.mid(4, 3) : QByteArray()),
                CodePage::fromOem(width == 10 ? s.key.mid(7, 3) : QByteArray()),
                CodePage::fromOem(s.id),
            };
            for (int c = 0; c < 13; ++c)
                EXPECT_EQ(view.cellText(grid, c, row), expected[c]) << "column " << c;
            if (options.kind == '4') {
                // Only the first 20 characters shown are compared, so a name that differs from the
                // plan further on still passes.
                EXPECT_TRUE(resourceName.startsWith(view.cellText(grid, 1, row).left(20)))
                    << resourceName.toStdString();
            }
        }

        // Price panels: the stored figures of the region, and the record.
        dbf::Table prices;
        // This table hides the prices() method for the rest of the function.
        prices.SetTableName(file(QStringLiteral("ZEN/z_poz_%1.dbf").arg(QChar::fromLatin1(p.priceKind))));
        prices.Open();
        // The break leaves the cursor on the position's row, and the packed() reads below depend
        // on that; reaching the end means it was not found.
        for (prices.First(); !prices.Eof(); prices.Next()) {
            if (prices.FieldByName("SBOR").AsString() == p.key.mid(1, 3) &&
                prices.FieldByName("TABL").AsString().leftJustified(3, ' ') == p.key.mid(4, 3) &&
                prices.FieldByName("POZ").AsString().leftJustified(3, ' ') == p.key.mid(7, 3))
                break;
        }
        ASSERT_FALSE(prices.Eof());
        const QString rayon = plan.regions.at(0).rayon;
        // Column Cn sits at index n - 1 of CurValues, so C2 is entry 1. The panel shows two
        // decimals, but the record must hold the unrounded figure exactly.
        for (int c = 2; c <= 5; ++c) {
            const long double v = packed(prices, QStringLiteral("C%1_R").arg(c) + rayon);
            EXPECT_EQ(view.texts[QStringLiteral("C%1_Panel").arg(c)], TForm1Texts::ResultText(v, 2)) << c;
            EXPECT_EQ(position.CurValues[size_t(c - 1)], v) << c;
        }
        for (const char* calc : {"C1_CalcPanel", "C5_CalcPanel", "Trud2_CalcPanel"})
            EXPECT_EQ(view.texts[calc], "");
        EXPECT_EQ(position.Normativ.TIP + position.Normativ.SBOR + position.Normativ.TABL + position.Normativ.POZ,
                  p.key);
        EXPECT_EQ(position.Normativ.Kod, p.code);
        EXPECT_EQ(position.Normativ.EdIzm, unitName(p.kei));
        // Only kind 'u' is expected to have C1 and NR figures. Elsewhere the C1 panel stays blank
        // and the record marks the absence with -1, not 0.
        if (p.priceKind == 'u') {
            EXPECT_EQ(view.texts["C1_Panel"], TForm1Texts::ResultText(packed(prices, "C1_R" + rayon), 2));
            EXPECT_EQ(view.texts["NR_Panel"], WString::FloatToStr(packed(prices, "NR_R" + rayon)));
        } else {
            EXPECT_EQ(view.texts["C1_Panel"], "") << "a rate stores no C1";
            EXPECT_EQ(position.CurValues[0], -1.0L);
        }
    }
};

} // namespace

// One fixture runs through the five cases in turn, remaking the base for each, so workedAbc
// gathers the matches of both base 4 cases.
TEST_F(DemoCard, EachKindShowsTheCollectionPositionsWithTheirCard)
{
    const struct {
        char kind;
        char priceKind;
        int norms;
    } cases[] = {{'G', 'e', 8}, {'G', 'u', 3}, {'M', 'e', 8}, {'4', 'e', 8}, {'4', 'u', 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + c.priceKind);
        // Comes before the collection lookup, since the index found below belongs to the plan of
        // the base just made.
        make(c.kind);
        const int collection = collectionOfKind(c.priceKind);
        ASSERT_GE(collection, 0);
        openCollection(collection);
        const basegen::Collection& sbornik = plan.collections[collection];
        const QByteArray number = commondll::upacksR(sbornik.sbor, 6);
        // Base M splits the unpacked number after two characters: "12 3  " becomes "12.3". The
        // other bases show the trimmed number whole.
        const QString code =
            CodePage::fromOem(sbornik.tip) +
            (c.kind == 'M' ? QString::fromLatin1(number.left(2).trimmed() + "." + number.mid(2).trimmed())
                           : QString::fromLatin1(number.trimmed()));
        EXPECT_EQ(view.texts["PanelForName1"], " Сборник: " + code + " \"" + sbornik.name + "\"");
        EXPECT_EQ(view.texts["FindKodComboBox1"], part<SbornikState>().CurSbornik.KodSbornika + "-");
        checkCollection(c.norms);
        opening().OpenNormBase1Click(dialogs, rayons()); // no answer: the wizard ends, the next case opens afresh
    }
    EXPECT_GE(workedAbc, 4) << "the hand-worked prices of base 4 were shown";
}
