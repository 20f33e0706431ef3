// The engine's forward reader of resource parts against the seek of each
// part's range: the same rows for positions without records, with one and
// with several, read forward, backward and twice, also when a part's record
// stands physically after the records of later parts.
#include "checks/ResursPartCursor.h"
#include "core/WDbfFile.h"
#include "domain/KeyParts.h"
#include "ground/TForm1.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// Checks the cursor reader by running it and the seek-based reader over the same list of position
// keys and comparing their results as text. The keys come from one table and the record counts
// from another, so the expected presence of rows does not depend on either reader. One cursor
// serves a whole list, which makes the order of the keys part of what is tested. The helpers read
// through the form, so a test has to open a base before it calls them.
class ForwardParts : public testing_support::DemoBaseFixture {
protected:
    static QByteArray keyOf(dbf::Table& t)
    {
        QByteArray key;
        // TIP takes one byte and the other parts three, ten in all; the second letter is tested
        // because TABL also starts with T. Values "1", "01", "2", "15" give "101 2  15 ".
        for (const char* name : {"TIP", "SBOR", "TABL", "POZ"})
            key += t.FieldByName(name).AsString().leftJustified(name[0] == 'T' && name[1] == 'I' ? 1 : 3, ' ');
        return key;
    }
    // The first rows' keys of ZEN\o_poz.dbf in TSTPR_IND order.
    std::vector<PositionKey> positions()
    {
        std::vector<PositionKey> keys;
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().Open(t, form->Base.File(schema::TableId::OPoz).str(), 0));
        t->SetIndexName(QStringLiteral("TSTPR_IND"));
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("ROST").Bytes() == QByteArrayView(form->RowLetterFirst))
                keys.emplace_back(t->FieldByName("TIP").Bytes(), t->FieldByName("SBOR").Bytes(),
                                  t->FieldByName("TABL").Bytes(), t->FieldByName("POZ").Bytes());
        return keys;
    }
    // The records of ZEN\r_poz_c.dbf a key has, counted in record order.
    QHash<QByteArray, int> recordCounts()
    {
        // A key without records never enters the hash, so value() gives 0 for it later.
        QHash<QByteArray, int> counts;
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().Open(t, form->Base.File(schema::TableId::RPozC).str(), 0));
        for (t->First(); !t->Eof(); t->Next())
            ++counts[keyOf(*t)];
        return counts;
    }
    // Has to give the same bytes as keyOf for the same position, because the counts are stored
    // under one and looked up under the other.
    static QByteArray normKey(const PositionKey& k)
    {
        return KeyBytes(k.tip, 0, 1) + KeyPart3(k.sbor) + KeyPart3(k.tabl) + KeyPart3(k.poz);
    }
    static QStringList text(const std::vector<TForm1::RV>& rows)
    {
        // Seventeen significant digits keep any two different doubles apart, so even a last-bit
        // difference in the consumption fails the comparison.
        QStringList out;
        for (const TForm1::RV& r : rows)
            out << QStringList{QString::number(r.Row),
                               r.Kod,
                               r.Naim,
                               r.EdIzm,
                               r.R_KEI,
                               r.ID_RES,
                               QString::fromLatin1(r.TIP + '|' + r.SBOR + '|' + r.TABL + '|' + r.POZ),
                               QString::number(double(r.Rashod), 'g', 17),
                               r.RashodText,
                               r.KPrivText}
                       .join('\t');
        return out;
    }
    // Reads `order` with one cursor and by seeks, in both ways each read.
    void compare(const std::vector<PositionKey>& order, const QHash<QByteArray, int>& counts)
    {
        // Built once, outside the loop: a position left wrong by one read shows up in the next.
        ResursPartCursor cursor(*form);
        for (const PositionKey& key : order)
            for (const auto& [codesOnly, names] : {std::pair{true, false}, std::pair{false, true}}) {
                // The leftover blank row proves that the seek clears old rows: for a position
                // without records the result must be empty, not one row.
                form->ResursRows2.assign(1, TForm1::RV{});
                TForm1ResursParty(*form).ReadResursParty(key, codesOnly, false, names);
                const QStringList sought = text(form->ResursRows2);
                // Replaces the sought rows before the cursor runs; otherwise a cursor that did
                // nothing would pass on the seek's own output. Two blanks against one above also
                // make uncleared leftovers differ in number.
                form->ResursRows2.assign(2, TForm1::RV{});
                cursor.Read(key, codesOnly, false, names);
                EXPECT_EQ(text(form->ResursRows2), sought) << normKey(key).toHex().toStdString();
                // Equal texts alone would also pass if both readers wrongly found nothing, so the
                // independent count decides whether rows must exist.
                if (counts.value(normKey(key)) == 0)
                    EXPECT_TRUE(sought.isEmpty());
                else
                    EXPECT_FALSE(sought.isEmpty());
            }
    }
};

TEST_F(ForwardParts, GivesTheRowsOfTheSeekForwardBackwardAndTwice)
{
    open('G');
    const std::vector<PositionKey> keys = positions();
    const QHash<QByteArray, int> counts = recordCounts();
    int none = 0, several = 0;
    for (const PositionKey& key : keys)
        (counts.value(normKey(key)) == 0 ? none : several) += 1;
    // Without both sorts of position, one branch of compare would never run.
    ASSERT_GT(none, 0);
    ASSERT_GT(several, 0);

    compare(keys, counts);
    std::vector<PositionKey> backward(keys.rbegin(), keys.rend());
    compare(backward, counts);
    std::vector<PositionKey> twice;
    // Keys a, b become a, a, b, b; since compare reads each entry in two modes, the cursor meets a
    // key four times in a row.
    for (const PositionKey& key : keys)
        twice.insert(twice.end(), 2, key);
    compare(twice, counts);
}

// The lines without rows against the rows of the seek: every row with a
// code, its codes, key parts, identifier and consumption, in each kind's
// layout and code rules, forward, backward and twice.
class PartLines : public ForwardParts, public ::testing::WithParamInterface<char> {
protected:
    // The fields stand in the same order as in the overload for rows below, or equal data would
    // compare as different. Consumption is asked of the cursor only when the lines were read with
    // it.
    static QString text(const ResursPartCursor& cursor, const ResursPartLine& l, bool consumption)
    {
        const ResursPartCursor::Codes& c = *l.codes;
        QStringList out{c.kod, QString::fromLatin1(c.tip + '|' + c.sbor + '|' + c.tabl + '|' + c.poz), l.IdRes()};
        if (consumption)
            out << QString::number(double(cursor.Consumption(l).value), 'g', 17) << cursor.Consumption(l).text;
        return out.join('\t');
    }
    static QString text(const TForm1::RV& r, bool consumption)
    {
        QStringList out{r.Kod, QString::fromLatin1(r.TIP + '|' + r.SBOR + '|' + r.TABL + '|' + r.POZ), r.ID_RES};
        if (consumption)
            out << QString::number(double(r.Rashod), 'g', 17) << r.RashodText;
        return out.join('\t');
    }
    // Returns how many lines were compared.
    int compareLines(const std::vector<PositionKey>& order)
    {
        ResursPartCursor cursor(*form);
        int lines = 0;
        for (const PositionKey& key : order)
            for (const bool consumption : {false, true}) {
                // Without consumption the seek is run for codes only, so both sides do the
                // matching kind of read.
                TForm1ResursParty(*form).ReadResursParty(key, !consumption, false, false);
                QStringList sought;
                // Rows with an empty code are left out here because the cursor's lines are
                // expected to cover coded rows alone.
                for (const TForm1::RV& r : form->ResursRows2)
                    if (!r.Kod.isEmpty())
                        sought << text(r, consumption);
                form->ResursRows2.assign(1, TForm1::RV{});
                QStringList read;
                for (const ResursPartLine& l : cursor.Lines(key, consumption))
                    read << text(cursor, l, consumption);
                EXPECT_EQ(read, sought) << normKey(key).toHex().toStdString();
                EXPECT_EQ(form->ResursRows2.size(), 1u) << "the window's rows are not touched";
                // Both passes add to the total: a position with 6 coded rows counts 12.
                lines += int(read.size());
            }
        return lines;
    }
};

TEST_P(PartLines, GiveWhatTheRowsOfTheSeekGive)
{
    open(GetParam());
    const std::vector<PositionKey> keys = positions();
    // Two empty lists compare equal, so this floor keeps the test from passing on a base that
    // yields hardly any lines.
    ASSERT_GT(compareLines(keys), 1000);
    compareLines(std::vector<PositionKey>(keys.rbegin(), keys.rend()));
    std::vector<PositionKey> twice;
    for (const PositionKey& key : keys)
        twice.insert(twice.end(), 2, key);
    compareLines(twice);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartLines, ::testing::Values('G', 'M', '4'));

TEST_F(ForwardParts, ReadsAOneRecordPartAppendedAfterTheLaterParts)
{
    open('G');
    const std::vector<PositionKey> keys = positions();
    QHash<QByteArray, int> counts = recordCounts();
    // A position without records in the middle of the walk gets one, a copy
    // of the file's first record, at the end of the file.
    const auto lone = std::find_if(keys.begin() + qsizetype(keys.size() / 2), keys.end(),
                                   [&](const PositionKey& k) { return counts.value(normKey(k)) == 0; });
    ASSERT_NE(lone, keys.end());
    // The file is changed below through a separate table object, so the form's own table is closed
    // first and reopened once the record is posted.
    form->R_POZ_C_Table.Close();
    {
        dbf::Table parts;
        testing_support::openTableFile(parts, form->Base.File(schema::TableId::RPozC).str());
        parts.First();
        // The values are copied out before Append, which makes the new record the current one.
        std::vector<QByteArray> values;
        for (int i = 0; i < parts.FieldCount(); ++i)
            values.push_back(parts.Fields(i)->AsString());
        parts.Last();
        // The last record's key must be greater than the lone key, so that the appended record
        // breaks the ascending order.
        ASSERT_GT(keyOf(parts), normKey(*lone)) << "the record stands after later parts' records";
        parts.Append();
        for (int i = 0; i < parts.FieldCount(); ++i)
            parts.Fields(i)->SetAsString(values[size_t(i)]);
        // Only the key parts are replaced; the codes stay those of the first record, so the seek
        // has rows to find.
        parts.FieldByName("TIP").SetAsString(lone->tip);
        parts.FieldByName("SBOR").SetAsString(lone->sbor);
        parts.FieldByName("TABL").SetAsString(lone->tabl);
        parts.FieldByName("POZ").SetAsString(lone->poz);
        parts.Post();
    }
    EXPECT_EQ(recordCounts().value(normKey(*lone)), 1);
    // compare now has to expect rows for this key; with the old count of 0 it would demand an
    // empty result.
    counts[normKey(*lone)] = 1;
    OpenBase::Options reopen;
    reopen.index = QStringLiteral("TSTP_IND");
    ASSERT_NE(form->R_POZ_C_Table.Open(reopen), nullptr);
    compare(keys, counts);
    // Goes to the displaced record, back to the first key and to the record again, so it is
    // reached both from a fresh cursor and after a step back.
    compare({*lone, keys.front(), *lone}, counts);
}

} // namespace
