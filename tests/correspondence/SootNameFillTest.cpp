// "Дополнить файл соответствия по наименованиям" on demo base G against a
// copy of it: the table equals what a plain scan of the open base's names
// for each source resource gives (the first candidate with an equal unit,
// else all), a code that already has another correspondence gets its
// protocol line, a second run appends nothing, a cancel at half way keeps a
// prefix that one undo takes back, and a failed write leaves the table.

#include "SootPairFixture.h"

#include "basefiles/TForm1Lookups.h"
#include "contents/NameCompare.h"
#include "core/OpenBase.h"
#include "core/WResurs.h"
#include "correspondence/SootResursTable.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1PozNames.h"
#include "secondbase/WNormBase.h"
#include "support/FailEachWrite.h"

#include <QFile>

using namespace correspondence_test;

namespace {

// Builds the expected and the actual table in the same form, so that they can be compared as plain
// string lists. The scan in reference gets its pairs without calling FillByNames, which makes it
// an independent check.
class SootNameFill : public SootPairFixture {
protected:
    // The records as "old>new" of the stored key bytes, in record order.
    QStringList records()
    {
        QStringList out;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // Pads the four parts to 1, 3, 3 and 3 bytes. Each key is then 10 bytes or 20 hex digits,
        // so equal codes give equal strings whatever blanks were stripped on reading.
        auto key = [&t](const char* a, const char* b, const char* c, const char* d) {
            return t.FieldByName(a).AsString().leftJustified(1, ' ') +
                   t.FieldByName(b).AsString().leftJustified(3, ' ') +
                   t.FieldByName(c).AsString().leftJustified(3, ' ') +
                   t.FieldByName(d).AsString().leftJustified(3, ' ');
        };
        for (t.First(); !t.Eof(); t.Next())
            out << QString::fromLatin1(key("TIP_OLD", "SBOR_OLD", "TABL_OLD", "POZ_OLD").toHex()) + u'>' +
                       QString::fromLatin1(key("TIP", "SBOR", "TABL", "POZ").toHex());
        t.Close();
        return out;
    }
    static CompareNameParams materialsOnly()
    {
        // The scan in reference looks at materials only, so the other kinds have to be switched
        // off in the fill for the two results to match.
        CompareNameParams o;
        o.mashine = o.zatratyTruda = false;
        o.cxxx9xxx = false;
        return o;
    }
    QString protocol() const { return root + QStringLiteral("/protocol.txt"); }

    // The scan as written: per source resource in walk order, the open base's base rows in order,
    // each compared by normalised name; the first with an equal unit alone, else all.
    QStringList reference(QStringList existing)
    {
        NameCompareOptions names;
        // These switches decide which names count as equal. They have to agree with the comparison
        // inside FillByNames, or the two tables differ.
        names.bUpper = names.bNoSpaces = names.bNoPunct = names.bLatinToCyr = true;
        std::vector<std::pair<PositionKey, QString>> open;
        WDbfFile::TablePtr positions;
        OpenBase::Options opts;
        // The index sets the order of the open base's rows, and with it which candidate is the
        // first one with an equal unit and in which order pairs are tried.
        opts.index = QStringLiteral("TSTPR_IND");
        EXPECT_TRUE(
            OpenBase::OpenFile(positions, part<MainWindowState>().Base.File(schema::TableId::OPoz).str(), opts));
        for (positions->First(); !positions->Eof(); positions->Next()) {
            // The stored byte is in the OEM code page, so the letter is converted before the
            // comparison. Rows with another mark are not candidates.
            if (positions->FieldByName("ROST").Bytes() != CodePage::toOem(u"А"))
                continue;
            const PositionKey k(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                                positions->FieldByName("TABL").Bytes(), positions->FieldByName("POZ").Bytes());
            QByteArray kei;
            bool found = false;
            // The names are collected once here, so the nested loop below compares strings from
            // memory and the table can be closed before the source is walked.
            open.emplace_back(k, TForm1Lookups(*form).GetPositionNaim(k, kei, found));
        }
        WDbfFile().Close(positions);
        auto hex = [](const PositionKey& k) {
            return QString::fromLatin1((k.tip.left(1) + k.sbor.leftJustified(3, ' ') + k.tabl.leftJustified(3, ' ') +
                                        k.poz.leftJustified(3, ' '))
                                           .toHex());
        };
        WNormBase src(*form);
        src.SetPath(source.PathNB, source.TipNB, source.PathDop);
        // A non-fatal check, because GoogleTest's ASSERT macros return without a value and cannot
        // be used in a function that returns a list.
        EXPECT_TRUE(src.Open());
        const quint32 n = src.FirstPoz();
        src.GoFirstPoz();
        // The first position is already current after GoFirstPoz, so NextPoz is called only from
        // the second round on. With a count of 0 the body never runs.
        for (quint32 i = 0; i < n; ++i) {
            if (i > 0 && !src.NextPoz())
                break;
            const QString code = src.GetKodPoz().trimmed();
            if (!WResurs::IsMaterial(code))
                continue;
            const PositionKey k = src.CurrentKey();
            const QString name = PrepareNameForCompare(src.GetNamePoz().trimmed(), names);
            const QString unit = src.GetEdIzmPoz().toLower().trimmed();
            std::vector<PositionKey> candidates;
            for (const auto& [ok, naim] : open) {
                if (PrepareNameForCompare(naim.trimmed(), names) != name)
                    continue;
                // An equal unit throws away the candidates gathered so far. For a source unit "т"
                // and same-named rows in "кг", "т" and "т", only the second row remains; with no
                // "т" among them, all stay.
                if (TForm1PozNames(*form).GetEdIzmPoz(ok).toLower().trimmed() == unit) {
                    candidates = {ok};
                    break;
                }
                candidates.push_back(ok);
            }
            for (const PositionKey& c : candidates) {
                const QString pair = hex(k) + u'>' + hex(c);
                bool oldTaken = false, newTaken = false;
                // A pair is dropped when its old code already stands on the left of a record or
                // its new code on the right. The list grows as pairs are accepted, so earlier
                // finds of this scan block later ones just as stored records do.
                for (const QString& e : existing) {
                    oldTaken = oldTaken || e.startsWith(hex(k) + u'>');
                    newTaken = newTaken || e.endsWith(u'>' + hex(c));
                }
                if (oldTaken || newTaken)
                    continue;
                if (TForm1PozNames(*form).GetEdIzmPoz(c).toLower().trimmed() != unit)
                    continue; // the questions are answered Skip
                existing << pair;
            }
        }
        src.Close();
        return existing;
    }
};

TEST_F(SootNameFill, TheTableEqualsThePlainScanAndAnotherCorrespondenceIsProtocolled)
{
    write({{1, 2, "1", "", "база", ""}}); // material 1 already has the correspondence material 2
    // Worked out before the fill runs, because records() reads the same file that the fill appends
    // to.
    const QStringList expected = reference(records());
    auto t = open();
    ui::SilentFeedback progress;
    int asked = 0;
    const SootResursTable::NameFillResult r =
        t->FillByNames(materialsOnly(), protocol(), progress, [&](SootResursTable::FillPair&) {
            ++asked;
            return SootResursTable::FillAnswer::Skip;
        });
    EXPECT_TRUE(r.written);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(records(), expected);
    // One of the expected records was written by the test itself, so it is not counted as
    // appended.
    EXPECT_EQ(r.appended, expected.size() - 1);
    EXPECT_GT(r.appended, 0);
    ASSERT_FALSE(r.conflicts.isEmpty());
    // Material 1 matches its own copy by name, but its old code is already paired with material 2.
    // The replacement code in the middle of the line is left unchecked; the start and the end are
    // compared in full.
    EXPECT_TRUE(r.conflicts[0].startsWith(QStringLiteral("1: Замена код ") + codeOf(1) + QStringLiteral(" на код ")))
        << r.conflicts[0].toStdString();
    EXPECT_TRUE(r.conflicts[0].endsWith(QStringLiteral(" не внесена в файл соответствия, т.к. коду ") + codeOf(1) +
                                        QStringLiteral(" уже есть другое соответствие ") + codeOf(2)))
        << r.conflicts[0].toStdString();
    QFile f(protocol());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = CodePage::fromAnsi(f.readAll());
    const QString heading = QStringLiteral("Протокол дополнения файла соответствия ресурсов по наименованиям\r\n") +
                            QStringLiteral("текущей НБ ") + part<MainWindowState>().Install.NameNB +
                            QStringLiteral("\r\nпо исходной НБ Вторая база\r\n\r\n\r\n");
    // The file is read back from the ANSI code page. The conflict lines are joined by CRLF, and
    // the last one is closed by a CRLF as well.
    EXPECT_EQ(text, heading + r.conflicts.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // The same open table is filled again, so the records appended a moment ago must already count
    // as taken.
    const SootResursTable::NameFillResult again =
        t->FillByNames(materialsOnly(), protocol(), progress,
                       [](SootResursTable::FillPair&) { return SootResursTable::FillAnswer::Skip; });
    EXPECT_EQ(again.appended, 0);
    EXPECT_EQ(records(), expected);
}

// Cancels once the walk has reached a given step.
class CancelAt : public ui::Feedback {
public:
    explicit CancelAt(qint64 at) : m_at(at) {}
    void setValue(qint64 done) override
    {
        ui::Feedback::setValue(done);
        // Tests for "at least" and not for equality, so the cancel still comes when the reported
        // steps jump over the exact value.
        if (done >= m_at)
            cancel();
    }

private:
    qint64 m_at;
};

TEST_F(SootNameFill, ACancelAtHalfWayKeepsAPrefixThatOneUndoTakesBack)
{
    write({});
    QStringList full;
    {
        // The block closes the table before the undo puts the earlier file back.
        auto t = open();
        ui::SilentFeedback silent;
        t->FillByNames(materialsOnly(), protocol(), silent,
                       [](SootResursTable::FillPair&) { return SootResursTable::FillAnswer::Skip; });
        full = records();
    }
    // Returns the table to empty, so the cancelled run starts from the same state as the full one
    // and their records can be compared.
    undo->UndoItem1Click();
    ASSERT_TRUE(records().isEmpty()) << "one undo took the whole fill back";
    // Half way through the materials of the walk.
    qint64 first = -1, last = -1;
    {
        WNormBase src(*form);
        src.SetPath(source.PathNB, source.TipNB, source.PathDop);
        ASSERT_TRUE(src.Open());
        const quint32 n = src.FirstPoz();
        src.GoFirstPoz();
        // Walks the source in the same way as the scan above and notes the first and the last
        // index that holds a material. The middle of all positions could lie before or after every
        // material, and the cancel would then prove nothing.
        for (quint32 i = 0; i < n; ++i) {
            if (i > 0 && !src.NextPoz())
                break;
            if (WResurs::IsMaterial(src.GetKodPoz().trimmed())) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        src.Close();
    }
    ASSERT_LT(first, last);
    auto t = open();
    // With materials between steps 10 and 30 the cancel comes at step 20, which leaves some of
    // them done and some not. The strict comparison above makes sure that there are at least two.
    CancelAt half((first + last) / 2);
    const SootResursTable::NameFillResult r =
        t->FillByNames(materialsOnly(), protocol(), half,
                       [](SootResursTable::FillPair&) { return SootResursTable::FillAnswer::Skip; });
    EXPECT_TRUE(r.stopped);
    const QStringList got = records();
    EXPECT_GT(got.size(), 0);
    EXPECT_LT(got.size(), full.size());
    // Neither a gap nor another order is allowed: what was written before the cancel equals the
    // beginning of the full run.
    EXPECT_EQ(got, full.mid(0, got.size())) << "a prefix of the whole run";
    // A stopped run is still one undo step, like a complete one.
    undo->UndoItem1Click();
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(SootNameFill, AFailedWriteLeavesTheTableAndAProtocolThatCannotBeMadeStopsTheRun)
{
    write({});
    std::unique_ptr<SootResursTable> t = open();
    ui::SilentFeedback progress;
    // The table object stays open across the attempts, so a failed one must leave both the file's
    // bytes and the object fit for the next attempt.
    failEachWrite(
        [&] {
            FileBytes files;
            QFile f(path);
            files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            return files;
        },
        [&] {
            ScopedScriptedUi ui;
            ui.messages.onUnexpected = [](const QString&) {};
            return t
                ->FillByNames(materialsOnly(), protocol(), progress,
                              [](SootResursTable::FillPair&) { return SootResursTable::FillAnswer::Skip; })
                .written;
        });

    // The table has to be closed first, since write removes the file and makes a new one at the
    // same path.
    t.reset();
    write({});
    t = open();
    // Creates a folder with the protocol's name, so a file cannot be opened for writing at that
    // path.
    QDir().mkpath(root + QStringLiteral("/blocked/protocol.txt"));
    ScopedScriptedUi ui;
    ui.messages.expect(QStringLiteral("protocol.txt"));
    EXPECT_FALSE(t->FillByNames(materialsOnly(), root + QStringLiteral("/blocked/protocol.txt"), progress,
                                [](SootResursTable::FillPair&) { return SootResursTable::FillAnswer::Skip; })
                     .written);
    // The same fill has pairs to append when its protocol can be made, so an empty table shows
    // that the failure kept them all out.
    EXPECT_TRUE(records().isEmpty());
}

} // namespace
