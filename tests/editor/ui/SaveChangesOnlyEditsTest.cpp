// A save changes only what the user changed: every position of the demo
// bases G, M and 4 opened in the position editor (through the modal runner)
// and accepted unchanged leaves the live records of every table of the base
// as they were, compared by key and field; the only fields allowed to differ
// are listed below, each with the step of the save that writes it.

#include "editor/ui/CostPageFixture.h"

#include "mainwindow/position/TForm1KodNormativa.h"
#include "support/BaseSnapshot.h"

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

INSTANTIATE_TEST_SUITE_P(DemoBases, SaveChangesOnlyEdits, ::testing::Values('G', 'M', '4'),
                         [](const auto& info) { return std::string(1, info.param); });

} // namespace
