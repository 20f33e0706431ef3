// The code column of the positions grid on the demo base G: the colours of
// request and basket positions and of representative codes, the closed-rate
// and representative icons, and that painting reads without moving anything.

#include "positions/ViewFixture.h"

#include "basefiles/PositionLookups.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "positions/PositionsCodeColumn.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "positions/TForm1ZakrNorma.h"

using namespace testing_support;

namespace {

// Edits the row of a key (on a tag) of a file through a handle of its own.
void editRow(const QString& path, const QString& tag, const QList<QByteArray>& key,
             const std::function<void(dbf::Table&)>& edit)
{
    // A separate handle leaves the record and index of the window's own tables where they are,
    // which the painting test depends on.
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    t.SetIndexName(tag);
    // The tag must be set before the search, since the key parts are matched against it. A missing
    // key ends the helper before anything is edited.
    ASSERT_TRUE(t.FindKey(key)) << path.toStdString();
    t.Edit();
    edit(t);
    t.Post();
}

// Table fields hold bytes of the OEM code page, so Russian literals are converted before they are
// stored or compared.
QByteArray oem(const char16_t* text)
{
    return CodePage::toOem(QString::fromUtf16(text));
}

} // namespace

// Adds to the view fixture the means to prepare closed and open rates: stored keys made from
// display codes, resource and price rows rewritten in the files, and the question whether a rate
// is closed. Helpers that depend on the collection need make and openCollection to have run.
class CodeColumn : public ViewFixture {
protected:
    // The key parts (as stored) of a display code.
    QByteArray slotOf(const QString& code, bool open)
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(TForm1KodNormativa(*form).ParseKod(code, 'G', false, p)) << code.toStdString();
        QByteArray letter = p.tip;
        // The case of the letter carries the state: upper case is a closed resource, lower case an
        // open one. Lowering goes through Unicode because the stored letter is an OEM byte.
        if (open)
            letter = CodePage::toOem(CodePage::fromOem(letter).toLower());
        return letter + KeyPart3(p.sbor) + KeyPart3(p.tabl) + KeyPart3(p.poz);
    }

    // The rates of the open collection's plan.
    QList<QByteArray> rates() const
    {
        // The first four bytes of a key are the letter and the collection number, so this
        // comparison keeps the rates of the collection now open.
        SbornikState& sbornik = part<SbornikState>();
        QList<QByteArray> keys;
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'e' && p.key.left(4) == sbornik.CurSbornik.TIP + sbornik.CurSbornik.SBOR)
                keys.append(p.key);
        return keys;
    }

    // Cuts a stored key into letter, collection, table and position, at offsets 0, 1, 4 and 7; the
    // inverse of the joining in slotOf.
    static QList<QByteArray> parts(const QByteArray& key)
    {
        return {key.mid(0, 1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
    }

    // Puts `codes` alone into the norm's resource part.
    void setResursPart(const QByteArray& norm, const QList<QByteArray>& codes)
    {
        dbf::Table t;
        t.SetTableName(part<MainWindowState>().R_POZ_C_Table->FilePath());
        t.Open();
        t.SetIndexName("TSTP_IND");
        const QList<QByteArray> k = parts(norm);
        // The same key at both ends limits the walk to the rows of this norm.
        t.SetRange(k, k);
        bool first = true;
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            // All codes go into the first row and the others are blanked, so nothing of an earlier
            // case remains.
            t.FieldByName("KOD").SetAsString(first ? codes.join() : QByteArray());
            t.Post();
            first = false;
        }
        // Still true only if the norm had no resource row, in which case nothing was written.
        ASSERT_FALSE(first);
    }

    // Sets the price fields C2 to C5 of a rate (every region) to bytes of
    // their own; returns the bytes they had.
    QMap<QString, QByteArray> setPrices(const QByteArray& norm, const QMap<QString, QByteArray>& values)
    {
        QMap<QString, QByteArray> before;
        editRow(TForm1Normativ(*form).PriceTable('e')->FilePath(), "TSTP_IND", parts(norm), [&](dbf::Table& t) {
            for (int i = 0; i < t.FieldCount(); ++i) {
                dbf::Field& f = *t.Fields(i);
                const QString name = f.FieldName();
                if (!(name.startsWith("C2_R") || name.startsWith("C3_R") || name.startsWith("C4_R") ||
                      name.startsWith("C5_R")))
                    continue;
                before[name] = f.AsString();
                // Fields not named in `values` are filled over their whole size with byte 0x11,
                // which the tests below use as the state without a stored price.
                f.SetAsString(values.contains(name) ? values[name] : QByteArray(f.Size(), '\x11'));
            }
        });
        return before;
    }

    // Makes a new TForm1ZakrNorma for each question, so an answer that is kept between calls lives
    // outside that object.
    bool closed(const QByteArray& key)
    {
        const QList<QByteArray> k = parts(key);
        return TForm1ZakrNorma(*form).IsZakrNorma({k[0], k[1], k[2], k[3]});
    }
};

// A rate is closed by a stored price or by a closed resource. The prices are taken away first so
// that the resources alone decide, then one is put back.
TEST_F(CodeColumn, closedRateByStoredPriceOrClosedResource)
{
    MainWindowState& state = part<MainWindowState>();
    make('G');
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    const QList<QByteArray> keys = rates();
    ASSERT_FALSE(keys.isEmpty());
    const QByteArray norm = keys.first();
    // Keeps the original bytes, one of which is restored near the end.
    const QMap<QString, QByteArray> prices = setPrices(norm, {});

    const QByteArray material = slotOf("С101-0001", false);
    // The material's key with only its letter exchanged. It is upper case like a closed material,
    // yet must not close the rate; the check below confirms that it is displayed with Н.
    QByteArray accrual = material;
    accrual[0] = oem(u"Н")[0];
    ASSERT_TRUE(CodePage::fromOem(TForm1Lookups(*form).MakeKodResursa(accrual, "G")).startsWith(u'Н'));
    struct Case {
        const char* name;
        QList<QByteArray> codes;
        bool closed;
    };
    const QList<Case> cases = {
        {"open resources only", {slotOf("С101-0001", true), slotOf("З1-0040", true)}, false},
        {"machinists' labour", {slotOf("З1000-0001", false), slotOf("С101-0001", true)}, false},
        {"С999", {slotOf("С999-0001", false)}, false},
        {"accrual", {accrual}, false},
        {"closed material", {material}, true},
        {"closed after open ones", {slotOf("С101-0001", true), slotOf("З1000-0001", false), material}, true},
    };
    for (const Case& c : cases) {
        setResursPart(norm, c.codes);
        // The answer is kept per change count, so without this step each case could get the answer
        // of the one before.
        ++state.ChangeCount;
        EXPECT_EQ(closed(norm), c.closed) << c.name;
    }

    // All open, no stored price: open; one stored price is enough.
    setResursPart(norm, {slotOf("С101-0001", true)});
    ++state.ChangeCount;
    EXPECT_FALSE(closed(norm));
    // The map is sorted by name, so its first key is a C2 field. The call below restores that
    // field and fills the others again.
    const QString c2 = prices.firstKey();
    setPrices(norm, {{c2, prices[c2]}});
    // The answer is kept until the base's change count moves.
    EXPECT_FALSE(closed(norm));
    ++state.ChangeCount;
    EXPECT_TRUE(closed(norm));

    // A material is never a closed rate.
    const QList<QByteArray> m = parts(material);
    // The same closed material that closed a rate above is asked about as a position itself.
    EXPECT_FALSE(TForm1ZakrNorma(*form).IsZakrNorma({CodePage::toOem(QStringLiteral("С")), m[1], m[2], m[3]}));
}

// Compares HasUpperCaseResurs with a slower answer worked out from the rows that ReadResursParty
// loads, for each rate of the open collection.
TEST_F(CodeColumn, hasUpperCaseResursAgreesWithTheReaderOnEveryNorm)
{
    make('G');
    ASSERT_GE(collectionOfKind('e'), 0);
    openCollection(collectionOfKind('e'));
    int closedSeen = 0;
    for (const QByteArray& key : rates()) {
        const QList<QByteArray> k = parts(key);
        TForm1ResursParty(*form).ReadResursParty({k[0], k[1], k[2], k[3]}, true, false, false);
        // Recomputed from display codes: blank codes, З1000-0001 and codes starting with С999 are
        // passed over, and an upper-case Russian letter other than Н closes the norm.
        bool expected = false;
        for (const PositionRecords::RV& row : part<PositionState>().ResursRows2) {
            const QString code = row.Kod.trimmed();
            if (code.isEmpty() || code == u"З1000-0001" || code.startsWith(u"С999"))
                continue;
            if (WResurs::StartsWithUpperRus(code) && !code.startsWith(u'Н')) {
                expected = true;
                break;
            }
        }
        closedSeen += expected;
        EXPECT_EQ(TForm1ZakrNorma(*form).HasUpperCaseResurs({k[0], k[1], k[2], k[3]}), expected) << key.toHex().data();
    }
    // Without one closed norm the comparison would hold even for a function that always returned
    // false.
    EXPECT_GT(closedSeen, 0);
}

// Gives rows 0 to 2 a different state each, paints them together with an untouched row 3, and
// checks both the looks and that the window's tables and position data stay put.
TEST_F(CodeColumn, statusAndRepresentativeColoursAndIcons)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    make('G');
    ASSERT_GE(collectionOfKind('c'), 0);
    openCollection(collectionOfKind('c'));
    ASSERT_GE(grid().Model().rowCount(), 3);
    // Builds the stored key of a grid row, padding the number fields so that parts can cut it at
    // fixed offsets.
    auto keyOf = [this](int row) {
        QByteArray key;
        grid().Model().ReadRecord(row, [&](dbf::Table& r) {
            key = r.FieldByName("TIP").AsString();
            for (const char* f : {"SBOR", "TABL", "POZ"})
                key += KeyPart3(r.FieldByName(f).AsString());
        });
        return key;
    };
    const QString positions = state.O_POZ_Table->FilePath();
    // The positions are found by the four key parts plus the row letter, which the TSTPR_IND tag
    // needs as its fifth part.
    for (auto [row, status] : {std::pair{0, u"З"}, std::pair{1, u"К"}})
        editRow(positions, "TSTPR_IND", parts(keyOf(row)) << state.RowLetterFirst,
                [&](dbf::Table& t) { t.FieldByName("STATUS").SetAsString(oem(status)); });
    // Row 2 names row 1 as its representative: row 1 is a representative, row 2 is represented.
    const QList<QByteArray> k1 = parts(keyOf(1));
    const QString kod1 = TForm1KodNormativa(*form).MakeKodNormativa({k1[0], k1[1], k1[2], k1[3]});
    dbf::Table* materials = TForm1Normativ(*form).PriceTable('c');
    ASSERT_TRUE(materials && materials->FindField("REP_KOD_TR"));
    editRow(materials->FilePath(), "TSTP_IND", parts(keyOf(2)),
            [&](dbf::Table& t) { t.FieldByName("REP_KOD_TR").SetAsString(CodePage::toOem(kod1)); });
    // The rows were changed through other handles, so the model must drop what it has read.
    grid().Model().Invalidate();

    // Nothing of the window moves while rows are painted.
    const quint32 stood = state.O_POZ_Table->RecNo();
    const QString kod = position.Normativ.Kod;
    const auto values = position.CurValues;
    const size_t rows2 = position.ResursRows2.size();
    const QString tag = materials->IndexName();
    const quint32 materialAt = materials->RecNo();

    const codecell::Options both{true, true};
    std::vector<codecell::Look> looks;
    for (int row = 0; row < 4; ++row)
        grid().Model().ReadRecord(row, [&](dbf::Table& r) { looks.push_back(codecell::Of(*form, r, both)); });
    EXPECT_EQ(state.O_POZ_Table->RecNo(), stood);
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(position.CurValues, values);
    EXPECT_EQ(position.ResursRows2.size(), rows2);
    EXPECT_EQ(materials->IndexName(), tag);
    EXPECT_EQ(materials->RecNo(), materialAt);

    using codecell::Colours;
    EXPECT_EQ(looks[0].colours, (Colours{codecell::kZayavka, codecell::kWhite}));
    EXPECT_TRUE(looks[0].status);
    // Basket wins over the representative's yellow.
    EXPECT_EQ(looks[1].colours, (Colours{codecell::kKorzina, codecell::kWhite}));
    // Only the colour is overridden: the row still shows the icon of a representative.
    EXPECT_EQ(looks[1].icons, QList<int>{codecell::Predstavitel1});
    EXPECT_EQ(looks[2].colours, (Colours{codecell::kPredstavitel, codecell::kBlack}));
    EXPECT_FALSE(looks[2].status);
    EXPECT_TRUE(looks[2].icons.isEmpty());
    // The untouched row gets default colours, so the looks of its neighbours do not carry over.
    EXPECT_EQ(looks[3].colours, Colours{});
    EXPECT_TRUE(looks[3].icons.isEmpty());

    // Without the option no representative is looked up.
    grid().Model().ReadRecord(2, [&](dbf::Table& r) {
        // Row 2 was yellow above; with the second option off, the same record comes out in default
        // colours.
        EXPECT_EQ(codecell::Of(*form, r, codecell::Options{true, false}).colours, Colours{});
    });
    // The link runs one way: row 1 stands for row 2 but has no representative of its own.
    EXPECT_TRUE(TForm1ResursPredstavitel(*form).GetKodPredstavitel({k1[0], k1[1], k1[2], k1[3]}).trimmed().isEmpty());
}

// Checks how a cell's own colours combine with selection and focus, on looks made by hand and
// without a database.
TEST(CodeCellShown, selectionRules)
{
    using namespace codecell;
    Look status;
    status.colours = {kKorzina, kWhite};
    status.status = true;
    Look yellow;
    yellow.colours = {kPredstavitel, kBlack};
    const Look plain;
    struct Case {
        const Look* look;
        bool selected, focused;
        Colours shown;
    };
    // Status colours stay in each state listed. Other cells turn silver when selected without
    // focus, the yellow one included; with focus, or unselected, they keep their own colours.
    const Case cases[] = {
        {&status, true, false, {kKorzina, kWhite}},
        {&status, true, true, {kKorzina, kWhite}},
        {&plain, true, false, {kSilver, kBlack}},
        {&plain, true, true, {}},
        {&plain, false, false, {}},
        {&yellow, true, false, {kSilver, kBlack}},
        {&yellow, true, true, {kPredstavitel, kBlack}},
        {&yellow, false, true, {kPredstavitel, kBlack}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(*c.look, c.selected, c.focused), c.shown) << c.selected << c.focused;
}
