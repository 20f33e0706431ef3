// A save changes only what the user changed: every position of the demo
// bases G, M and 4 opened in the position editor (through the modal runner)
// and accepted unchanged leaves the live records of every table of the base
// as they were, compared by key and field; the only fields allowed to differ
// are listed below, each with the step of the save that writes it.

#include "editor/ui/CostPageFixture.h"
#include "editor/ui/TEditResursDialog1.h"
#include "editor/ui/TEditResursDialog3.h"
#include "support/ScriptedEditorServices.h"

#include "basefiles/TForm1Normativ.h"
#include "copypaste/TForm1ResursLine.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "positions/TForm1ResursGrid.h"
#include "support/BaseSnapshot.h"
#include "support/DurabilityOff.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <map>
#include <set>

using namespace testing_support;

namespace {

bool isPositions(const RecordDifference& c)
{
    return c.table.endsWith(QStringLiteral("o_poz.dbf"), Qt::CaseInsensitive);
}

// What an unchanged save of a position rewrites by its own rules, each
// allowance named by the step of the save that writes it.
class SaveRules {
public:
    SaveRules(const BaseSnapshot& before, const BaseSnapshot& after, const QByteArray& key, const QByteArray& firstRow)
        : m_before(before), m_after(after), m_key(key), m_firstRow(firstRow)
    {
    }

    // The change stamp: the save ends by stamping DATETIME, USERNAME and
    // EMAIL of the position's main row with the time and the user's identity.
    bool isStamp(const RecordDifference& c) const
    {
        return isPositions(c) && c.key == m_key + m_firstRow && c.row == 0 &&
               cost_pages_test::kChangeStamp.contains(c.field);
    }

    bool allowed(const RecordDifference& c) const
    {
        if (isStamp(c))
            return true;
        if (!isPositions(c) || !c.key.startsWith(m_key) || c.field.isEmpty())
            return false;
        // The name rows: every row the save appends starts as a copy of the
        // main row, so a continuation row takes the main row's value of every
        // field the save does not set itself.
        if (!c.key.endsWith(m_firstRow) && c.after == mainRowValue(c.field))
            return true;
        // The name is cut into rows of the name field's width: where the rows
        // were cut elsewhere (at a blank), the slices move but the name read
        // whole stays.
        if (c.field == "NAIM_W" || c.field == "NAIM")
            return wholeName(m_before, c.field) == wholeName(m_after, c.field);
        return false;
    }

private:
    QByteArray mainRowValue(const QByteArray& field) const
    {
        const TableSnapshot& t = m_after.table(QStringLiteral("o_poz.dbf"));
        const auto rows = t.recordsWith(kRowKey, m_key + m_firstRow);
        const qsizetype i = t.fields.indexOf(field);
        return rows.empty() || i < 0 ? QByteArray() : (*rows.front())[i];
    }
    // The rows' slices in row order, a slice shorter than the field followed by a blank.
    QByteArray wholeName(const BaseSnapshot& s, const QByteArray& field) const
    {
        const TableSnapshot& t = s.table(QStringLiteral("o_poz.dbf"));
        const qsizetype i = t.fields.indexOf(field);
        QByteArray name;
        for (const QList<QByteArray>* row : t.recordsWith(kPositionKey, m_key)) {
            QByteArray slice = (*row)[i];
            const qsizetype width = slice.size();
            while (slice.endsWith(' '))
                slice.chop(1);
            name += slice;
            if (slice.size() < width)
                name += ' ';
        }
        return name.trimmed();
    }
    inline static const QList<QByteArray> kPositionKey = {"TIP", "SBOR", "TABL", "POZ"};
    inline static const QList<QByteArray> kRowKey = {"TIP", "SBOR", "TABL", "POZ", "ROST"};

    const BaseSnapshot& m_before;
    const BaseSnapshot& m_after;
    QByteArray m_key, m_firstRow;
};

// A packed number's text ("396857.70", "1.000"); empty when the bytes hold none.
QString unpackedNumber(const QByteArray& bytes)
{
    static const char digits[] = "? ?-.0123456789?";
    QString text;
    for (char b : bytes)
        for (int nibble : {(uchar(b) >> 4) & 15, uchar(b) & 15})
            text += QChar::fromLatin1(digits[nibble]);
    return text.trimmed();
}

bool samePackedNumber(const QByteArray& a, const QByteArray& b)
{
    bool okA = false, okB = false;
    const double x = unpackedNumber(a).toDouble(&okA), y = unpackedNumber(b).toDouble(&okB);
    return okA && okB && x == y;
}

// A regional field's stem: "C2_R01" -> "C2_R", "NR_PRC_X01" -> "NR_PRC_X".
QByteArray fieldStem(const QByteArray& field)
{
    QByteArray stem = field;
    while (!stem.isEmpty() && std::isdigit(uchar(stem.back())))
        stem.chop(1);
    return stem;
}

// The stamp fields of a continuation row: each name row starts as a copy of
// the main row as it was before the save stamped it.
bool isStampOnContinuationRow(const RecordDifference& c)
{
    return isPositions(c) && cost_pages_test::kChangeStamp.contains(c.field) && !c.key.endsWith(QByteArray(1, '\x80'));
}

// Fields that change with the one the user edited, each by a rule of the
// editor: the name goes into both name fields; the gross mass is written to
// MAS and MAS_B; an overhead or profit amount follows its percentage; on the
// unit-rate pages the direct cost C1 is the sum that follows C2 .. C6.
std::set<QByteArray> companions(const QString& control, char priceKind, const std::set<QByteArray>& changed)
{
    std::set<QByteArray> with;
    auto add = [&](std::initializer_list<const char*> fields) {
        for (const char* f : fields)
            if (changed.count(f))
                with.insert(f);
    };
    if (control == u"Memo1")
        add({"NAIM", "NAIM_W"});
    if (control == u"MassaBruttoEdit1")
        add({"MAS", "MAS_B"});
    if (control.contains(u"NR_PRC") || control.contains(u"NR_Edit"))
        add({"NR_R", "NR_PRC_R", "NR_X", "NR_PRC_X"});
    if (control.contains(u"SP_PRC") || control.contains(u"SP_Edit"))
        add({"SP_R", "SP_PRC_R", "SP_X", "SP_PRC_X"});
    static const QByteArray unitRates = "ezu";
    if (unitRates.contains(priceKind) &&
        QStringList{"C2_Edit1", "C3_Edit1", "C4_Edit1", "C5_Edit1", "C6_Edit1"}.contains(control))
        add({"C1_R"});
    if (with.size() == 1)
        with.clear();
    return with;
}

// Boxes whose value the save keeps nowhere for that kind of position: the
// release price C2 of a material goes to TN5_R only in bases of kinds G, 9
// and 1; C6 of a unit rate goes to C5PR_R only outside bases of kind M (there
// the writer's third text is empty); of an enlarged norm the save's record
// stores the overhead, profit and limit items and "Прочие С5" (C5PR_R), not
// the equipment and the other figures the calculation engine shows.
bool writesNothing(const QString& control, char priceKind, char baseKind)
{
    if (control == u"C2_Edit1" && (priceKind == 'c' || priceKind == 'p'))
        return !QByteArray("G91").contains(baseKind);
    if (control == u"C6_Edit1")
        return baseKind == 'M';
    if (priceKind == 'u') {
        if (QStringList{"OborudEdit1", "C1NoOborud_Edit1", "PR_C3_Edit1", "PR_C4_Edit1", "VSM_C5_Edit1"}.contains(
                control))
            return true;
        // C5PR_R: not in kind M, and file u has it only where it has the
        // calculation columns (kinds G and M), so in G alone.
        return control == u"PR_C5_Edit1" && baseKind != 'G';
    }
    return false;
}

class SaveChangesOnlyEdits : public cost_pages_test::CostPageFixture, public ::testing::WithParamInterface<char> {
protected:
    void SetUp() override
    {
        CostPageFixture::SetUp();
        // The program's resource-line editor, as the editor's window half provides it.
        lineEditor = std::make_unique<TEditResursDialog1>(*form);
        editorServices.lineEditor = [this](EditResursValues& v) { return lineEditor->Run(v); };
        world->provide<PositionEditorServices>(editorServices);
        handChooser(editorServices);
        // A box refusing a save is a finding like any other: kept, reported once.
        ui.messages.onUnexpected = [this](const QString& box) { boxes << box; };
    }
    void TearDown() override
    {
        boxes.removeDuplicates();
        for (const QString& box : boxes)
            ADD_FAILURE() << "box shown: " << box.toStdString();
        CostPageFixture::TearDown();
    }

    QString baseFolder() const { return root + QStringLiteral("/NB/DEMO_%1").arg(QChar::fromLatin1(GetParam())); }
    BaseSnapshot snapshot() const { return BaseSnapshot::Take(baseFolder()); }
    QString kodOf(const QByteArray& key)
    {
        return TForm1KodNormativa(*form).MakeKodNormativa({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)});
    }

    // A save stores the same bytes whether its syncs reach the disk or not.
    const testing_support::ScopedDurabilityOff syncsOff;
    std::unique_ptr<TEditResursDialog1> lineEditor;
    testing_support::ScriptedEditorServices editorServices;
    QStringList boxes;

    // What differs besides the stamp, grouped by table and field with the
    // codes of the positions whose save changed it.
    struct Unexpected {
        std::map<std::pair<QString, QByteArray>, std::vector<std::string>> where;
        void add(const RecordDifference& c, const QString& code)
        {
            auto& codes = where[{c.table, c.field}];
            if (codes.size() < 4)
                codes.push_back(code.toStdString() + ": " + Describe(c).toStdString());
            else if (codes.size() == 4)
                codes.push_back("...");
        }
        void report() const
        {
            for (const auto& [what, codes] : where) {
                std::string all;
                for (const std::string& c : codes)
                    all += "\n  " + c;
                ADD_FAILURE() << what.first.toStdString() << " " << what.second.toStdString()
                              << " changed by an unchanged save:" << all;
            }
        }
    };
};

TEST_P(SaveChangesOnlyEdits, EveryPositionAcceptedUnchangedKeepsEveryTableButItsStamp)
{
    make(GetParam());
    openCollection(0);
    ASSERT_TRUE(baseOpen());
    BaseSnapshot before = snapshot();
    Unexpected unexpected;
    QStringList refused;
    for (const basegen::Position& p : plan.positions) {
        goToPosition(p.key);
        expectEditor(accept);
        if (!edit())
            refused << kodOf(p.key);
        ASSERT_EQ(runner.pending(), 0) << p.code.toStdString() << ": the editor was not opened";
        BaseSnapshot after = snapshot();
        const SaveRules rules(before, after, p.key, part<MainWindowState>().RowLetterFirst);
        for (const RecordDifference& c : CompareSnapshots(before, after))
            if (!rules.allowed(c))
                unexpected.add(c, kodOf(p.key));
        before = std::move(after);
    }
    EXPECT_TRUE(refused.isEmpty()) << refused.size()
                                   << " positions not saved: " << refused.mid(0, 5).join(u' ').toStdString();
    unexpected.report();
}

// One change made in the editor: the control and what it does to it
// (false when the position's page does not offer the control).
struct SingleEdit {
    QString control;
    std::function<bool(TAddResursDialog1&)> apply;
};

QString otherNumber(const QString& text)
{
    bool ok = false;
    const double v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? QString::number(v + 1.25, 'f', 2) : QStringLiteral("7.25");
}

bool otherItem(QComboBox* box)
{
    if (!box || !box->isEnabled() || box->count() < 2)
        return false;
    box->setCurrentIndex(box->currentIndex() == 1 ? 2 % box->count() : 1);
    return true;
}

// The number boxes of the page the position's kind shows (costs, masses,
// percentages, coefficients): every enabled, visible line edit that holds a
// number or nothing, codes and order numbers left out.
QStringList numberBoxes(TAddResursDialog1& d)
{
    static const QStringList notCosts = {"Kod_Edit1",      "Version_Edit1",           "FguVersion_Edit1",
                                         "NumberPosEdit1", "NumberExtentionPosEdit1", "AlterKodEdit1",
                                         "SourceKodEdit1", "PoryadokEdit1",           "RepKodEdit1",
                                         "KodOKPEdit1",    "MassaNameEdit1"};
    QStringList names;
    for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
        const QString name = e->objectName();
        if (name.isEmpty() || notCosts.contains(name) || name.contains(QStringLiteral("Kod")) || !e->isVisibleTo(&d) ||
            !e->isEnabled() || e->isReadOnly() || qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        bool ok = false;
        QString(e->text()).replace(u',', u'.').trimmed().toDouble(&ok);
        if (ok || e->text().trimmed().isEmpty())
            names << name;
    }
    names.sort();
    return names;
}

TEST_P(SaveChangesOnlyEdits, OneEditOnAPositionOfEachKindChangesThatFieldAlone)
{
    make(GetParam());
    openCollection(0);
    ASSERT_TRUE(baseOpen());
    // The first position of each price kind (each shows its own kind page).
    std::map<char, const basegen::Position*> ofKind;
    for (const basegen::Position& p : plan.positions)
        ofKind.emplace(p.priceKind, &p);
    for (const auto& [priceKind, p] : ofKind) {
        const char kind = priceKind;
        const QString code = kodOf(p->key);
        // What this position's page offers, read once from an editor closed with Cancel.
        QStringList numbers;
        goToPosition(p->key);
        expectEditor([&](TAddResursDialog1& d) {
            numbers = numberBoxes(d);
            d.CancelButton1->click();
            return d.result();
        });
        edit();
        std::vector<SingleEdit> edits = {
            {"Memo1",
             [](TAddResursDialog1& d) {
                 QString text = d.Memo1->toPlainText();
                 if (text.isEmpty())
                     return false;
                 text.back() = text.back() == u'Щ' ? u'Ж' : u'Щ';
                 d.Memo1->setPlainText(text);
                 return true;
             }},
            {"EdIzmComboBox1", [](TAddResursDialog1& d) { return otherItem(d.EdIzmComboBox1); }},
            {"OpredComboBox1", [](TAddResursDialog1& d) { return otherItem(d.OpredComboBox1); }},
            {"StatusComboBox1", [](TAddResursDialog1& d) { return otherItem(d.StatusComboBox1); }},
        };
        for (const QString& box : numbers)
            edits.push_back({box, [box](TAddResursDialog1& d) {
                                 auto* e = d.findChild<QLineEdit*>(box);
                                 e->setText(otherNumber(e->text()));
                                 return true;
                             }});
        for (const SingleEdit& change : edits) {
            SCOPED_TRACE(code.toStdString() + " " + change.control.toStdString());
            goToPosition(p->key);
            const BaseSnapshot before = snapshot();
            bool applied = false;
            expectEditor([&](TAddResursDialog1& d) {
                applied = change.apply(d);
                (applied ? d.OkButton1 : d.CancelButton1)->click();
                return d.result();
            });
            edit();
            if (!applied)
                continue;
            std::set<QByteArray> changed;
            std::string all;
            const BaseSnapshot after = snapshot();
            const SaveRules rules(before, after, p->key, part<MainWindowState>().RowLetterFirst);
            const bool costBox = change.control != u"Memo1" && !change.control.endsWith(u"ComboBox1");
            const bool nameEdit = change.control == u"Memo1";
            for (const RecordDifference& c : CompareSnapshots(before, after)) {
                const bool nameField = c.field == "NAIM" || c.field == "NAIM_W";
                if (rules.allowed(c) && !(nameEdit && nameField))
                    continue;
                // The cost writer writes every cost column of the kind together:
                // a column the user left keeps its value, its text may change form.
                if (costBox && !isPositions(c) && samePackedNumber(c.before, c.after))
                    continue;
                EXPECT_TRUE(c.key.startsWith(p->key)) << "another position changed: " << Describe(c).toStdString();
                if (isStampOnContinuationRow(c))
                    continue;
                changed.insert(fieldStem(c.field));
                all += "\n  " + Describe(c).toStdString();
            }
            const std::set<QByteArray> expected = companions(change.control, kind, changed);
            if (writesNothing(change.control, kind, GetParam()))
                EXPECT_TRUE(changed.empty()) << "the base keeps no such field, yet:" << all;
            else
                EXPECT_EQ(changed.size() - expected.size() + (expected.empty() ? 0 : 1), 1u)
                    << "one field should differ; fields changed:" << all;
        }
    }
}

// The resource-line editor (Enter in the resource grid) on the first line of
// a norm: accepted unchanged it writes nothing; a new consumption changes
// that line's consumption alone and is logged in the replacement history.
TEST_P(SaveChangesOnlyEdits, TheResourceLineEditorChangesTheConsumptionAlone)
{
    make(GetParam());
    openCollection(0);
    ASSERT_TRUE(baseOpen());
    lineEditor->FillEdIzmList();
    dbf::Table& o = *part<MainWindowState>().O_POZ_Table;
    const QString grid = QString::fromLatin1(TForm1ResursGrid::kGrid);
    PositionKey k;
    for (o.First(); !o.Eof(); o.Next()) {
        k = TForm1ResursWriter(*form, view).NormKey(o);
        TForm1ResursGrid(*form, view).ShowResursParty(k);
        if (!part<PositionState>().ResursRows.empty())
            break;
    }
    ASSERT_FALSE(o.Eof()) << "no norm with a resource part";
    const QByteArray key = k.tip + k.sbor + k.tabl + k.poz;
    for (const QString& consumption : {QString(), QStringLiteral("3.25")}) {
        SCOPED_TRACE(consumption.isEmpty() ? "unchanged" : "consumption");
        view.setCurrentRow(grid, 1);
        const BaseSnapshot before = snapshot();
        runner.expect(QStringLiteral("TEditResursDialog1"), [&](QDialog& d) {
            auto& e = static_cast<TEditResursDialog1&>(d);
            e.FormActivate();
            if (!consumption.isEmpty())
                e.Rash_Edit1->setText(consumption);
            e.OkButton1->click();
            return e.result();
        });
        TForm1ResursLine(*form, view, editorServices).EditResursLine();
        std::set<QByteArray> changed;
        std::string all;
        for (const RecordDifference& c : CompareSnapshots(before, snapshot())) {
            EXPECT_TRUE(c.key.startsWith(key)) << "another norm changed: " << Describe(c).toStdString();
            // A changed consumption is logged: one new record of the
            // replacement history, stamped, for this norm.
            if (!consumption.isEmpty() && c.table.endsWith(QStringLiteral("r_zamena.dbf"), Qt::CaseInsensitive) &&
                c.field.isEmpty() && c.before.isEmpty())
                continue;
            changed.insert(c.field);
            all += "\n  " + Describe(c).toStdString();
            if (c.field == "RASH_6") {
                // Six slots a row: only the slot of the edited line differs.
                const qsizetype slot = c.before.size() / 6;
                std::set<qsizetype> touched;
                for (qsizetype i = 0; i < c.before.size() && i < c.after.size(); ++i)
                    if (c.before[i] != c.after[i])
                        touched.insert(i / slot);
                EXPECT_EQ(touched, std::set<qsizetype>{0}) << Describe(c).toStdString();
            }
        }
        if (consumption.isEmpty())
            EXPECT_TRUE(changed.empty()) << "an unchanged line was written:" << all;
        else
            EXPECT_EQ(changed, std::set<QByteArray>{"RASH_6"}) << all;
    }
}

// The unit-rate editor on the first unit rate of the base, standing on it as
// the card does: accepted unchanged it writes nothing; a changed work
// composition changes that norm's rows of the work compositions alone.
TEST_P(SaveChangesOnlyEdits, TheUnitRateEditorChangesTheWorkCompositionAlone)
{
    make(GetParam());
    openCollection(0);
    ASSERT_TRUE(baseOpen());
    const auto rate = std::find_if(plan.positions.begin(), plan.positions.end(),
                                   [](const basegen::Position& p) { return p.priceKind == 'e'; });
    ASSERT_NE(rate, plan.positions.end());
    const QByteArray key = rate->key;
    ASSERT_EQ(TForm1Normativ(*form).ReadNormativ({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, true), 1);
    part<PositionState>().Normativ.Kod = kodOf(key);
    TEditResursDialog3 dialog(*form);
    for (const QString& addition : {QString(), QStringLiteral(" Уборка мусора.")}) {
        SCOPED_TRACE(addition.isEmpty() ? "unchanged" : "composition");
        const BaseSnapshot before = snapshot();
        dialog.FormActivate();
        if (!addition.isEmpty())
            dialog.Memo1->setPlainText(dialog.Memo1->toPlainText() + addition);
        dialog.OkButton1Click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        std::string all;
        int composition = 0;
        for (const RecordDifference& c : CompareSnapshots(before, snapshot())) {
            if (!addition.isEmpty() && c.table.endsWith(QStringLiteral("sostav.dbf"), Qt::CaseInsensitive))
                ++composition;
            else
                all += "\n  " + Describe(c).toStdString();
        }
        EXPECT_EQ(composition > 0, !addition.isEmpty()) << "the composition typed was not written";
        EXPECT_TRUE(all.empty()) << (addition.isEmpty() ? "written without a change:" : "beyond the composition:")
                                 << all;
    }
}

INSTANTIATE_TEST_SUITE_P(DemoBases, SaveChangesOnlyEdits, ::testing::Values('G', 'M', '4'),
                         [](const auto& info) { return std::string(1, info.param); });

} // namespace
