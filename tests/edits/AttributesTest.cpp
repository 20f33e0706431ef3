// The attributes of a position: the copy to its continuation rows, the
// additional parameters of one position and the dialog's texts.

#include "edits/EditingFixture.h"

#include "edits/TForm1Attributes.h"

#include "core/ContinuedName.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/NoticeRecorder.h"

using namespace testing_support;
using core_test::Row;

namespace {

// Plays the user of the parameters dialog. With answer unset the dialog counts as cancelled and
// the values stay untouched; otherwise the answer replaces them and the dialog counts as accepted.
class ScriptedDop : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters& values) override
    {
        // Copied before the answer overwrites the values, so a test can see what the boxes were
        // filled with.
        shown = values;
        if (!answer)
            return false;
        values = *answer;
        return true;
    }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
    std::optional<DopParameters> answer;
    DopParameters shown;
};

// Positions differ in the middle byte alone: 1 gives 58 56 11, 2 gives 58 57 11 and 3 gives 58 58
// 11.
QByteArray attrPoz(int i)
{
    return QByteArray("\x58") + char(0x55 + i) + "\x11";
}

class Attributes : public EditingFixture {
protected:
    // Builds a row whose attribute columns are all made from the mark, so after a copy the content
    // of a column tells which row it came from. NAIM and PORYADOK depend on rost instead, which
    // gives each row of a position its own text there.
    static Row row(int i, int rost, const QByteArray& mark)
    {
        Row r;
        r["TIP"] = CodePage::toOem(u"С");
        r["SBOR"] = kSbor;
        r["TABL"] = kTabl;
        r["POZ"] = attrPoz(i);
        r["ROST"] = growth::Letter(rost);
        r["NAIM"] = "name " + QByteArray::number(rost);
        for (const char* f : {"OPR", "X40_C4", "X40_TR4", "NR_SP", "DEL", "NP1"})
            r[f] = mark.left(1);
        for (const char* f : {"KOD_NAIM", "KPRIV"})
            r[f] = mark.repeated(3);
        for (const char* f : {"RED", "KEI", "PR_M"})
            r[f] = mark.repeated(2);
        r["NP0"] = mark.repeated(3);
        // Seven bytes fill the column: a product code of fourteen digits is stored packed, two
        // characters to a byte.
        r["KOD_OKP"] = mark.repeated(7);
        r["U_OKPD2"] = mark.repeated(6);
        r["DED"] = mark.repeated(8);
        r["SRC_NORM"] = "src" + mark;
        r["ALT_NORM"] = "alt" + mark;
        r["RED_FGU_W"] = "fgu" + mark;
        r["PORYADOK"] = "00000" + QByteArray::number(rost);
        return r;
    }

    // Writes the rows to a new table and opens it twice by the same index.
    // CopyAttributesToOtherRost is checked for leaving O_POZ_Table2 without a range, and the
    // position to edit is chosen by the cursor of O_POZ_Table.
    void open(const QList<Row>& rows)
    {
        MainWindowState& state = part<MainWindowState>();
        path = folder + QStringLiteral("/o_poz.dbf");
        QFile::remove(path);
        core_test::makeDeclaredTable(path, schema::TableId::OPoz, rows);
        state.O_POZ_Table2.Adopt(openAt(path, QStringLiteral("TSTPR_IND")));
        state.O_POZ_Table.Adopt(openAt(path, QStringLiteral("TSTPR_IND")));
    }

    QString path;
};

} // namespace

TEST_F(Attributes, TheFirstRowsAttributesReachEveryContinuationRow)
{
    MainWindowState& state = part<MainWindowState>();
    // Position 1 has a first row and two continuation rows, position 2 a first row alone, and
    // position 3 a continuation row without a first one.
    open({row(1, 0, "1"), row(1, 1, "2"), row(1, 2, "3"), row(2, 0, "4"), row(3, 1, "5")});
    const QByteArray tip = CodePage::toOem(u"С");
    // The result is a flag and not a count of rows: it is 1 here with two rows written, 1 for
    // position 2 with none, and 0 when the first row is absent.
    EXPECT_EQ(TForm1Attributes::CopyAttributesToOtherRost(*form, {tip, kSbor, kTabl, attrPoz(1)}), 1);
    // Read through a handle of its own, so the check sees what reached the file and does not
    // disturb the cursors of the state.
    auto t = openAt(path, QStringLiteral("TSTPR_IND"));
    for (int rost : {1, 2}) {
        SCOPED_TRACE(rost);
        ASSERT_TRUE(t->FindKey({tip, kSbor, kTabl, attrPoz(1), growth::Letter(rost)}));
        // The marks were given as rost + 1, so continuation row 2 was written with "3".
        const Row first = row(1, 0, "1"), own = row(1, rost, QByteArray::number(rost + 1));
        for (const QByteArray& f : TForm1Attributes::AttributeFields())
            EXPECT_EQ(t->FieldByName(QLatin1String(f)).AsString(), first[f]) << f.constData();
        for (const char* f : {"NAIM", "U_OKPD2", "RED_FGU_W", "PORYADOK"})
            EXPECT_EQ(t->FieldByName(f).AsString(), own[f]) << f << " is not an attribute";
    }
    // All five rows of the table must be visible again, not just the three of position 1.
    EXPECT_EQ(state.O_POZ_Table2->RecordCount(), 5) << "no range left";
    EXPECT_EQ(state.O_POZ_Table2->IndexName(), "TSTPR_IND");

    // Taken after the successful copy. The two calls that follow have nothing to copy and must
    // leave the file identical to this.
    const QByteArray before = bytesOf(path);
    EXPECT_EQ(TForm1Attributes::CopyAttributesToOtherRost(*form, {tip, kSbor, kTabl, attrPoz(2)}), 1)
        << "no continuation rows";
    EXPECT_EQ(TForm1Attributes::CopyAttributesToOtherRost(*form, {tip, kSbor, kTabl, attrPoz(3)}), 0) << "no first row";
    EXPECT_TRUE(bytesOf(path) == before);
}

TEST(DopParameters, TheBoxesFollowTheLetterAndTheMode)
{
    // N number and extension, X the Х40 flags and the overheads flag, P the
    // percentage, O the product code, o its label, k the coefficient's label.
    const struct {
        const char16_t* letter;
        // 0 for one position, 1 for a collection. In mode 1 the number, the extension and both
        // labels are off: "Ц" goes from NXPok to XP.
        int mode;
        const char* enabled;
    } cases[] = {
        {u"Е", 0, "NXok"}, {u"е", 1, "X"},    {u"Ц", 0, "NXPok"}, {u"Ц", 1, "XP"},  {u"С", 0, "NOo"},
        {u"С", 1, "O"},    {u"З", 1, "O"},    {u"Х", 0, "NOo"},   {u"х", 0, "NOo"}, {u"М", 0, "Nok"},
        {u"М", 1, ""},     {u"*", 0, "NXok"}, {u"", 0, "Nok"},
    };
    for (const auto& c : cases) {
        const QString letter = QString::fromUtf16(c.letter);
        SCOPED_TRACE(letter.toStdString() + " mode " + std::to_string(c.mode));
        const TForm1Attributes::DopBoxes b = TForm1Attributes::DopControls(letter, c.mode);
        // The search is case-sensitive, which keeps the box O apart from its label o: "С" in mode
        // 1 has the box enabled and the label not.
        const QString on = QLatin1String(c.enabled);
        EXPECT_EQ(b.Number, on.contains(u'N'));
        EXPECT_EQ(b.Extension, on.contains(u'N'));
        EXPECT_EQ(b.C4, on.contains(u'X'));
        EXPECT_EQ(b.TR4, on.contains(u'X'));
        EXPECT_EQ(b.NR_SP, on.contains(u'X'));
        EXPECT_EQ(b.PR_M, on.contains(u'P'));
        EXPECT_EQ(b.KOD_OKP, on.contains(u'O'));
        EXPECT_EQ(b.KodOKPLabel, on.contains(u'o'));
        EXPECT_EQ(b.KPrivLabel, on.contains(u'k'));
        EXPECT_FALSE(b.KPRIV) << "the coefficient is never typed";
        EXPECT_TRUE(b.U_OKPD2);
    }
}

TEST(DopParameters, TheAnswerAsTheCommandTakesIt)
{
    using F = TForm1Attributes::DopField;
    const struct {
        const char16_t* letter;
        int mode;
        const char* shownCode;
        const char* typedCode;
        const char* takenCode;
        // The bit mask GetParams returns, naming the fields the command has to write. For "С" in
        // mode 0 the code is filled with zeros to fourteen digits, so "123" gets eleven of them,
        // while "Х" takes "123456" as typed. In mode 1 the boxes that are enabled are reported
        // even if nothing in them changed.
        unsigned fields;
    } cases[] = {
        {u"С", 0, "", "123", "12300000000000", F::kKodOkp},
        {u"з", 0, "", "1", "10000000000000", F::kKodOkp},
        {u"Х", 0, "", "123456", "123456", F::kKodOkp},
        {u"С", 0, "12", "   ", "", F::kKodOkp},
        {u"С", 0, "12      ", "12      ", "12      ", 0}, // unchanged: kept as shown
        {u"Е", 0, "55", "123456789012345", "55", 0},      // a disabled box keeps its value
        {u"С", 1, "", "", "", F::kKodOkp | F::kUOkpd2},   // a collection: every enabled box
        {u"Е", 1, "", "7", "", F::kX40C4 | F::kX40TR4 | F::kNrSp | F::kUOkpd2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typedCode) + " " + std::to_string(c.mode));
        EditingDialogPort::DopParameters shown;
        shown.TipLetter = QString::fromUtf16(c.letter);
        shown.Mode = c.mode;
        shown.KOD_OKP = QLatin1String(c.shownCode);
        shown.KPRIV = QStringLiteral("1.5");
        shown.PR_M = QStringLiteral("3");
        // The answer starts as a copy of what was shown, so in mode 0 just the boxes altered below
        // can count as changed.
        EditingDialogPort::DopParameters v = shown;
        v.KOD_OKP = QLatin1String(c.typedCode);
        v.KPRIV = QStringLiteral(" 9 ");
        v.PR_M = QStringLiteral("8");
        // GetParams also corrects v in place. KPRIV and PR_M go back to the shown values, since
        // PR_M is enabled for "Ц" alone and that letter is not among these cases.
        EXPECT_EQ(TForm1Attributes::GetParams(v, shown), c.fields);
        EXPECT_EQ(v.KOD_OKP, QLatin1String(c.takenCode));
        EXPECT_EQ(v.KPRIV, QStringLiteral("1.5")) << "never typed";
        EXPECT_EQ(v.PR_M, QStringLiteral("3")) << "hidden";
    }
    EditingDialogPort::DopParameters shown, v;
    v.U_OKPD2 = QStringLiteral(" 01.1 ");
    v.Number = QStringLiteral("4");
    // With no type letter the number and U_OKPD2 are still taken, and the blanks around the latter
    // are cut.
    EXPECT_EQ(TForm1Attributes::GetParams(v, shown), unsigned(F::kUOkpd2 | F::kNp0));
    EXPECT_EQ(v.U_OKPD2, QStringLiteral("01.1"));
}

TEST_F(Attributes, TheParametersOfOnePositionGoToItsRow)
{
    MainWindowState& state = part<MainWindowState>();
    Row first = row(1, 0, "1");
    // The marks are replaced by real packed values where the dialog has to show a readable one.
    // The number is right-aligned over six characters, which make three bytes, and comes out as
    // "12".
    first["NP0"] = packedField("    12", 3);
    first["NP1"] = CodePage::toOem(u"а");
    first["X40_C4"] = "1";
    first["X40_TR4"] = "0";
    first["NR_SP"] = "1";
    first["PR_M"] = packedField("5", 2);
    first["KPRIV"] = packedField("1.5", 3);
    open({first, row(1, 1, "2")});
    // The command edits the row O_POZ_Table stands on, here the first row of position 1.
    state.O_POZ_Table->First();
    ScriptedDop dialogs;
    // Set up before the cancelled run as well, so the single caption expected at the end also
    // proves that cancelling announced nothing.
    NoticeRecorder notices(state.Base);

    const QByteArray before = bytesOf(path);
    TForm1Attributes(*form, view).EditDopParameters(dialogs);
    EXPECT_EQ(dialogs.shown.Mode, 0);
    EXPECT_EQ(dialogs.shown.Number, QStringLiteral("12"));
    EXPECT_EQ(dialogs.shown.Extension, QStringLiteral("а"));
    EXPECT_TRUE(dialogs.shown.C4);
    EXPECT_FALSE(dialogs.shown.TR4);
    EXPECT_TRUE(dialogs.shown.NR_SP);
    EXPECT_EQ(dialogs.shown.PR_M.trimmed(), QStringLiteral("5"));
    EXPECT_EQ(dialogs.shown.KPRIV, QStringLiteral("1.5"));
    EXPECT_EQ(dialogs.shown.TipLetter, QStringLiteral("С"));
    EXPECT_TRUE(bytesOf(path) == before) << "cancelled: nothing written";

    // Three boxes are changed from what was shown; the other columns must keep their bytes.
    EditingDialogPort::DopParameters v = dialogs.shown;
    v.Number = QStringLiteral("  ");
    v.Extension = QString();
    v.KOD_OKP = QStringLiteral("77");
    dialogs.answer = v;
    TForm1Attributes(*form, view).EditDopParameters(dialogs);
    auto t = openAt(path, QStringLiteral("TSTPR_IND"));
    const QByteArray tip = CodePage::toOem(u"С");
    ASSERT_TRUE(t->FindKey({tip, kSbor, kTabl, attrPoz(1), growth::Letter(0)}));
    EXPECT_EQ(stored(*t, "NP0"), QByteArray(3, '\xEE')) << "no number: 999999";
    EXPECT_EQ(t->FieldByName("NP1").AsString(), "");
    // "77" is filled with twelve zeros to fourteen digits, seven bytes when packed.
    EXPECT_EQ(stored(*t, "KOD_OKP"), packedField("77000000000000", 7));
    EXPECT_EQ(t->FieldByName("X40_C4").AsString(), "1");
    EXPECT_EQ(stored(*t, "KPRIV"), packedField("1.5", 3)) << "untouched boxes keep their bytes";
    // This command does not pass the attributes on by itself, so the continuation row still has
    // its own mark.
    ASSERT_TRUE(t->FindKey({tip, kSbor, kTabl, attrPoz(1), growth::Letter(1)}));
    EXPECT_EQ(t->FieldByName("KOD_OKP").AsString(), QByteArray("2").repeated(7)) << "continuation rows as they were";
    EXPECT_EQ(notices.captions, QStringList{QStringLiteral("Дополнительные параметры расценки")})
        << "one command, its writes told to the views";
    // Several columns were written, but they count as one change.
    EXPECT_EQ(state.ChangeCount, 1);
}
