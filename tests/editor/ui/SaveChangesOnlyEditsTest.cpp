// A save changes only what the user changed: every position of the demo
// bases G, M and 4 opened in the position editor (through the modal runner)
// and accepted unchanged leaves the live records of every table of the base
// as they were, compared by key and field; the only fields allowed to differ
// are listed below, each with the step of the save that writes it.

#include "editor/ui/CostPageFixture.h"

#include "mainwindow/position/TForm1KodNormativa.h"
#include "support/BaseSnapshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <map>
#include <set>

using namespace testing_support;

namespace {

// The change stamp of the main row ("А") of the saved position: the save ends
// by stamping DATETIME, USERNAME and EMAIL (the user's identity and the time).
bool isStampOf(const FieldChange& c, const QByteArray& key, const QByteArray& firstRow)
{
    static const std::set<QByteArray> stamp = {"DATETIME", "USERNAME", "EMAIL"};
    return c.table.endsWith(QStringLiteral("o_poz.dbf"), Qt::CaseInsensitive) && c.key == key + firstRow &&
           c.row == 0 && stamp.count(c.field) == 1;
}

class SaveChangesOnlyEdits : public cost_pages_test::CostPageFixture, public ::testing::WithParamInterface<char> {
protected:
    QString baseFolder() const { return root + QStringLiteral("/NB/DEMO_%1").arg(QChar::fromLatin1(GetParam())); }
    BaseSnapshot snapshot() const { return BaseSnapshot::take(baseFolder()); }
    QString kodOf(const QByteArray& key)
    {
        return TForm1KodNormativa(*form).MakeKodNormativa(key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3));
    }

    // What differs besides the stamp, grouped by table and field with the
    // codes of the positions whose save changed it.
    struct Unexpected {
        std::map<std::pair<QString, QByteArray>, std::vector<std::string>> where;
        void add(const FieldChange& c, const QString& code)
        {
            auto& codes = where[{c.table, c.field}];
            if (codes.size() < 4)
                codes.push_back(code.toStdString() + ": " + c.text());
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
    int saved = 0;
    for (const basegen::Position& p : plan.positions) {
        goToPosition(p.key);
        expectEditor(accept);
        ASSERT_TRUE(edit()) << p.code.toStdString();
        ASSERT_EQ(runner.pending(), 0) << p.code.toStdString() << ": the editor was not opened";
        BaseSnapshot after = snapshot();
        bool stamped = false;
        for (const FieldChange& c : before.changesTo(after)) {
            if (isStampOf(c, p.key, form->RowLetterFirst))
                stamped = true;
            else
                unexpected.add(c, kodOf(p.key));
        }
        EXPECT_TRUE(stamped) << p.code.toStdString() << ": the save left no stamp";
        before = std::move(after);
        ++saved;
    }
    EXPECT_EQ(saved, plan.positions.size());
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
    static const QStringList notCosts = {"Kod_Edit1",       "Version_Edit1",   "FguVersion_Edit1",
                                         "NumberPosEdit1",  "NumberExtentionPosEdit1", "AlterKodEdit1",
                                         "SourceKodEdit1",  "PoryadokEdit1",   "RepKodEdit1",
                                         "KodOKPEdit1",     "MassaNameEdit1"};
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
    for (const auto& [kind, p] : ofKind) {
        const QString code = kodOf(p->key);
        // What this position's page offers, read once from an editor closed with Cancel.
        QStringList boxes;
        goToPosition(p->key);
        expectEditor([&](TAddResursDialog1& d) {
            boxes = numberBoxes(d);
            d.CancelButton1->click();
            return d.result();
        });
        edit();
        std::vector<SingleEdit> edits = {
            {"Memo1", [](TAddResursDialog1& d) {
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
        for (const QString& box : boxes)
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
            std::set<std::pair<QString, QByteArray>> changed;
            std::string all;
            for (const FieldChange& c : before.changesTo(snapshot())) {
                if (isStampOf(c, p->key, form->RowLetterFirst))
                    continue;
                changed.insert({c.table, c.field});
                all += "\n  " + c.text();
                EXPECT_TRUE(c.key.startsWith(p->key)) << "another position changed: " << c.text();
            }
            EXPECT_EQ(changed.size(), 1u) << "fields changed:" << all;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DemoBases, SaveChangesOnlyEdits, ::testing::Values('G', 'M', '4'),
                         [](const auto& info) { return std::string(1, info.param); });

} // namespace
