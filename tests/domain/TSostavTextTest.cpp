// Work-composition texts: pieces written as rows 128, 129, ... and read back
// with one blank after a short piece, the norm and the table forms, the
// 128-piece limit and a failed write that leaves the table as it was.

#include "domain/TSostavText.h"

#include "edits/EditingFixture.h"
#include "platform/base/CodePage.h"

using namespace testing_support;

namespace {

// Builds sostav.dbf with chosen rows; tests open it under TSTR_IND and call TSostavText on the
// open table. The members tip and code name the same norm in two forms, the OEM key letter and the
// display code.
class TSostavTextTest : public EditingFixture {
protected:
    // sostav.dbf in the declared layout; withWindows: NAIM_W and NORM.
    QString makeSostav(bool withOptional, const QList<core_test::Row>& rows = {})
    {
        const schema::Table& table = schema::table(schema::TableId::Sostav);
        const QString path = folder + QStringLiteral("/sostav.dbf");
        // One test builds the file twice in the same folder, once for each layout, so the former
        // file is removed first.
        QFile::remove(path);
        core_test::makeTableOfFields(path, table.fieldsFor(QStringLiteral("G"), withOptional), rows);
        return path;
    }
    // A row of the layout with NAIM_W and NORM.
    static core_test::Row row(int rost, const QString& naim, const QByteArray& norm = {})
    {
        core_test::Row r;
        r["TIP"] = CodePage::toOem(u"Е");
        r["SBOR"] = kSbor;
        r["TABL"] = kTabl;
        r["ROST"] = QByteArray(1, char(rost));
        r["NAIM_W"] = CodePage::toAnsi(naim);
        if (!norm.isEmpty())
            r["NORM"] = norm;
        return r;
    }
    const QByteArray tip = CodePage::toOem(u"Е");
    const QString code = QStringLiteral("Е01-01-001-01");
};

} // namespace

// Pieces are 100 characters long: 250 characters give rows 128, 129 and 130 with 100, 100 and 50.
// The leading CR LF is not stored, or the first piece would be shifted.
TEST_F(TSostavTextTest, TwoAndAHalfPiecesAreThreeRowsReadBack)
{
    for (const bool withOptional : {true, false}) {
        SCOPED_TRACE(withOptional);
        const QString path = makeSostav(withOptional);
        auto t = openAt(path, QStringLiteral("TSTR_IND"));
        const int width = 100;
        const QString text = QString(width, u'р') + QString(width, u'б') + QString(width / 2, u'к');
        ASSERT_EQ(TSostavText::WriteRaszenka(*t, QStringLiteral("\r\n") + text, true, code, tip, kSbor, kTabl),
                  TSostavText::Result::Written);
        ASSERT_EQ(t->RecordCount(), 3u);
        // Without a tag the rows come in record order, so the count from 128 also checks that the
        // pieces were appended in sequence.
        t->SetIndexName(QString());
        int rost = 128;
        for (t->First(); !t->Eof(); t->Next(), ++rost) {
            // The cast matters: where char is signed, the byte for 128 would read as -128.
            EXPECT_EQ(static_cast<unsigned char>(t->FieldByName("ROST").AsString().at(0)), rost);
            if (withOptional) {
                EXPECT_EQ(t->FieldByName("NORM").AsText().trimmed(), code) << "the norm form";
            }
        }
        QString back;
        // The answer tells where the text came from: 1 for the norm's own rows, 2 for the table's.
        // Without a NORM field no row can belong to a norm, so the same text is answered as 2.
        EXPECT_EQ(TSostavText::LoadSostavText(*t, tip, kSbor, kTabl, code, back), withOptional ? 1 : 2);
        EXPECT_EQ(back, text + u' ') << "one blank after the short piece";

        // Written again: the old rows go; an empty text leaves none.
        EXPECT_EQ(TSostavText::WriteRaszenka(*t, QStringLiteral("кратко"), true, code, tip, kSbor, kTabl),
                  TSostavText::Result::Written);
        EXPECT_EQ(TSostavText::LoadSostavText(*t, tip, kSbor, kTabl, code, back), withOptional ? 1 : 2);
        EXPECT_EQ(back, QStringLiteral("кратко "));
        // An empty text works as a delete: the old rows go and nothing is appended, while the
        // result is still Written.
        EXPECT_EQ(TSostavText::WriteRaszenka(*t, QString(), true, code, tip, kSbor, kTabl),
                  TSostavText::Result::Written);
        t->SetIndexName(QString());
        t->First();
        EXPECT_TRUE(t->Eof());
    }
}

TEST_F(TSostavTextTest, TheNormsOwnTextOrElseItsTables)
{
    const QByteArray other = CodePage::toOem(u"Е01-01-001-02");
    const QString path =
        makeSostav(true, {row(128, QStringLiteral("таблица")), row(128, QStringLiteral("другая норма"), other)});
    auto t = openAt(path, QStringLiteral("TSTR_IND"));
    QString text;
    // The norm 01 has no rows of its own here, so LoadSostavText falls back to the row with an
    // empty NORM. LoadSostav, used below, has no such fallback and answers 0.
    EXPECT_EQ(TSostavText::LoadSostavText(*t, tip, kSbor, kTabl, code, text), 2);
    EXPECT_EQ(text, QStringLiteral("таблица "));
    EXPECT_EQ(TSostavText::LoadSostavText(*t, tip, kSbor, kTabl, CodePage::fromOem(other), text), 1);
    EXPECT_EQ(text, QStringLiteral("другая норма "));
    EXPECT_EQ(t->IndexName(), QStringLiteral("TSTR_IND"));

    // The norm's own rows alone.
    const struct {
        QString code;
        int answer;
        QString text;
    } own[] = {
        {CodePage::fromOem(other), 1, QStringLiteral("другая норма ")},
        {code, 0, QString()}, // only its table's rows
        {QStringLiteral(" "), 0, QString()},
    };
    for (const auto& c : own) {
        SCOPED_TRACE(c.code.toStdString());
        // The text is filled beforehand to show that it is cleared even when nothing is found.
        text = QStringLiteral("прежний");
        EXPECT_EQ(TSostavText::LoadSostav(*t, c.code, text), c.answer);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(t->IndexName(), QStringLiteral("TSTR_IND"));
    }

    // The table form replaces every row of the table.
    EXPECT_EQ(TSostavText::WriteRaszenka(*t, QStringLiteral("новая"), false, code, tip, kSbor, kTabl),
              TSostavText::Result::Written);
    EXPECT_EQ(t->RecordCount(), 1u) << "two deleted, one appended";
    EXPECT_EQ(TSostavText::LoadSostavText(*t, tip, kSbor, kTabl, CodePage::fromOem(other), text), 2);
    EXPECT_EQ(text, QStringLiteral("новая "));
}

TEST_F(TSostavTextTest, WithoutNormThereIsNoTextOfANormsOwn)
{
    const QString path = makeSostav(false, {});
    auto t = openAt(path, QStringLiteral("TSTR_IND"));
    QString text = QStringLiteral("прежний");
    EXPECT_EQ(TSostavText::LoadSostav(*t, code, text), 0);
    EXPECT_TRUE(text.isEmpty());
}

// Numbers run from 128 and ROST is one byte, so the last possible piece is 255, which makes 128
// pieces. At 100 characters each, 12800 fit; 12801 would need a 129th piece.
TEST_F(TSostavTextTest, MoreThan128PiecesAreRefusedBeforeAnythingIsDeleted)
{
    const QString path = makeSostav(true, {row(128, QStringLiteral("old"), CodePage::toOem(u"Е01-01-001-01"))});
    const QByteArray before = bytesOf(path);
    {
        auto t = openAt(path, QStringLiteral("TSTR_IND"));
        EXPECT_EQ(TSostavText::WriteRaszenka(*t, QString(128 * 100 + 1, u'я'), true, code, tip, kSbor, kTabl),
                  TSostavText::Result::TooLong);
        EXPECT_EQ(TSostavText::WriteRaszenka(*t, QString(128 * 100, u'я'), true, code, tip, kSbor, kTabl),
                  TSostavText::Result::Written);
    }
    EXPECT_NE(bytesOf(path), before);
}

TEST_F(TSostavTextTest, AFailedWriteLeavesTheTableAsItWas)
{
    const QString path = makeSostav(true, {row(128, QStringLiteral("old"), CodePage::toOem(u"Е01-01-001-01")),
                                           row(129, QStringLiteral("rows"), CodePage::toOem(u"Е01-01-001-01"))});
    int boxes = 0;
    ui.messages.onUnexpected = [&boxes](const QString&) { ++boxes; };
    // The lambda opens the table anew on every run and reports whether the write succeeded. Its
    // 150 characters make two pieces, numbered 128 and 129 like the old rows, so half-replaced
    // content would show in the file.
    failEachWrite(path, 3, [&] {
        auto t = openAt(path, QStringLiteral("TSTR_IND"));
        return TSostavText::WriteRaszenka(*t, QString(150, u'ж'), true, code, tip, kSbor, kTabl) ==
               TSostavText::Result::Written;
    });
    EXPECT_GT(boxes, 0) << "a failed write is named in a box";
}
