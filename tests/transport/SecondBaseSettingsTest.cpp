// The settings of check 23's options and of the second base: read and
// written one key a call in their sections, a missing key keeping its value.

#include "secondbase/SecondBase.h"
#include "transport/ParameterForCheckTransport.h"

#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"
#include "transport/TransportDialogPort.h"

#include <gtest/gtest.h>

namespace second_base_settings_test {

using testing_support::readFile;
using testing_support::TempDir;

// Plays the user of the options dialog. It records the values it is opened with, then either
// cancels and leaves them untouched or replaces them with the prepared answer.
class OptionsDialog final : public TransportDialogPort {
public:
    bool runTransportCalcBook(QString&, bool) override { return false; }
    bool runParameterForCheckTransportDialog(ParameterForCheckTransport& values) override
    {
        // Recorded before the answer overwrites the values, so the list holds what the dialog was
        // opened with and not what it returned.
        shown << values;
        if (!answer)
            return false;
        values = *answer;
        return true;
    }
    QList<ParameterForCheckTransport> shown;
    std::optional<ParameterForCheckTransport> answer; // none: cancelled
};

// Three runs share one ini file: a cancelled first run, an accepted one, and a cancelled one that
// must show the accepted values.
TEST(ParameterForCheckTransport, AFirstRunTicksTheFourLinesAndTheAnswerIsKept)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    OptionsDialog dialogs;
    ParameterForCheckTransport values;
    EXPECT_FALSE(AskParameterForCheckTransport(dialogs, ini, values));
    ASSERT_EQ(dialogs.shown.size(), 1);
    // A default-constructed object is what a run without any saved key has to show.
    EXPECT_EQ(dialogs.shown[0], ParameterForCheckTransport{}) << "the four lines ticked, the fifth clear";
    EXPECT_TRUE(dialogs.shown[0].bCheckKTR && dialogs.shown[0].bCheckMassaBrutto_KodPredstavitel);
    EXPECT_FALSE(dialogs.shown[0].bNoUsedCxxx_9xxx);
    EXPECT_TRUE(readFile(ini).isEmpty()) << "a cancelled dialog writes nothing";

    // Three flags are moved away from their defaults, so values that come back as chosen cannot be
    // mistaken for defaults.
    ParameterForCheckTransport chosen;
    chosen.bCheckKTR = false;
    chosen.bCheckMassaBrutto = false;
    chosen.bNoUsedCxxx_9xxx = true;
    dialogs.answer = chosen;
    ASSERT_TRUE(AskParameterForCheckTransport(dialogs, ini, values));
    EXPECT_EQ(values, chosen);
    // Starts as true, the opposite of what was saved. A missing key would leave it true and fail
    // the check below.
    bool flag = true;
    ASSERT_TRUE(
        WIniFile().ReadBool(ini, QStringLiteral("ParameterForCheckTransport"), QStringLiteral("bCheckKTR"), flag));
    EXPECT_FALSE(flag);

    // The next run shows what was kept; a cancel leaves the file as it is.
    const QByteArray kept = readFile(ini);
    // An empty answer makes the dialog cancel again. The file is then compared byte for byte with
    // the copy taken just before.
    dialogs.answer.reset();
    EXPECT_FALSE(AskParameterForCheckTransport(dialogs, ini, values));
    EXPECT_EQ(dialogs.shown.last(), chosen);
    EXPECT_EQ(readFile(ini), kept);
}

TEST(ParameterForCheckTransport, AMissingKeyKeepsItsDefault)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // Writes one key of the section and leaves the other four out, so Read has a single value to
    // change and must keep the defaults for the rest.
    ASSERT_TRUE(
        WIniFile().WriteBool(ini, ParameterForCheckTransport::kSection, QStringLiteral("bNoUsedCxxx_9xxx"), true));
    ParameterForCheckTransport v;
    v.Read(ini);
    ParameterForCheckTransport expected;
    expected.bNoUsedCxxx_9xxx = true;
    EXPECT_EQ(v, expected);
    // The initializers follow the order of the fields: the four lines off, the fifth option on.
    // AnyLine looks at the four, so this object gives false until one of them is set.
    ParameterForCheckTransport none{false, false, false, false, true};
    EXPECT_FALSE(none.AnyLine()) << "the fifth box does not count";
    none.bCheckMassaBrutto_KodPredstavitel = true;
    EXPECT_TRUE(none.AnyLine());
}

// The eleven values all differ, so two keys swapped in writing or reading would show up in the
// field-by-field comparison.
TEST(SecondBase, TheElevenKeysGoBackAndForthWithTheNameInOem)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    SecondBase s;
    s.base.InstalDbf = QStringLiteral("K:\\SM_R\\instal.dbf");
    s.base.TipNB = QStringLiteral("G");
    s.base.PathNB = QStringLiteral("K:\\NB\\OTHER\\");
    s.base.PathDop = QStringLiteral("K:\\SM_D\\");
    s.base.NameNB = QStringLiteral("Вторая база");
    s.base.BAZ_ = QStringLiteral("OTHER");
    s.rayon.RAYON = QStringLiteral("02");
    s.rayon.RAYON_X = QStringLiteral("92");
    s.rayon.POYAS = QStringLiteral("12");
    s.rayon.Naim = QStringLiteral("Второй район");
    s.rayon.KOD_RAYON = QStringLiteral("02-Т");
    s.Write(ini);

    QString stored;
    // ReadString decodes the file's bytes as ANSI text, so toAnsi turns the string back into the
    // bytes on disk. Those must be the OEM form of the name, which means the string looks garbled
    // until SecondBase::Read converts it.
    ASSERT_TRUE(WIniFile().ReadString(ini, QStringLiteral("Install2"), QStringLiteral("BaseName"), stored));
    EXPECT_EQ(CodePage::toAnsi(stored), CodePage::toOem(s.base.NameNB)) << "the installation table's bytes";
    const SecondBase back = SecondBase::Read(ini);
    EXPECT_EQ(back.base.InstalDbf, s.base.InstalDbf);
    EXPECT_EQ(back.base.TipNB, s.base.TipNB);
    EXPECT_EQ(back.base.PathNB, s.base.PathNB);
    EXPECT_EQ(back.base.PathDop, s.base.PathDop);
    EXPECT_EQ(back.base.NameNB, s.base.NameNB);
    EXPECT_EQ(back.base.BAZ_, s.base.BAZ_);
    EXPECT_EQ(back.rayon.RAYON, s.rayon.RAYON);
    EXPECT_EQ(back.rayon.RAYON_X, s.rayon.RAYON_X);
    EXPECT_EQ(back.rayon.POYAS, s.rayon.POYAS);
    EXPECT_EQ(back.rayon.Naim, s.rayon.Naim);
    EXPECT_EQ(back.rayon.KOD_RAYON, s.rayon.KOD_RAYON);

    // With no file to read, each string keeps its empty initial value; Read returns an object and
    // reports no error.
    const SecondBase none = SecondBase::Read(dir.file(QStringLiteral("missing.ini")));
    EXPECT_TRUE(none.base.PathNB.isEmpty() && none.rayon.RAYON.isEmpty() && none.base.NameNB.isEmpty());
}

} // namespace second_base_settings_test
