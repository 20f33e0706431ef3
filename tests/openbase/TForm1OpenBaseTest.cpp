#include "support/BaseFixture.h"

#include "core/WIniFile.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1IndexFiles.h"
#include "platform/base/CodePage.h"

#include "platform/dbf/DamagedTables.h"

#include <QCryptographicHash>
#include <QDirIterator>

#include <sys/stat.h>

using testing_support::BaseFixture;

namespace {

// Name -> hash of every file of a folder tree.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        out.insert(QDir(folder).relativeFilePath(path), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5));
    }
    return out;
}

QStringList fieldNames(const QString& path)
{
    WDbfFile::TablePtr t;
    QStringList names;
    if (!WDbfFile().Open(t, path, 0))
        return names;
    for (const dbf::FieldDef& f : t->FieldDefs())
        names << f.name;
    WDbfFile().Close(t);
    return names;
}

QString caption(const TForm1& form, const QString& region)
{
    return form.ProgramTitle + QStringLiteral(": \"") + form.Install.NameNB + QStringLiteral("\".  Район: ") + region;
}

using OpenBaseTest = BaseFixture;

TEST_F(OpenBaseTest, DemoBaseOpensWithoutUpgradeAndNamesBaseAndRegion)
{
    const QString base = generate('G');
    const auto before = snapshot(base);
    openThroughWizard("DEMO_G\\");

    ASSERT_TRUE(baseOpen());
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1", "TSelectSbornikDialog1"}));
    EXPECT_FALSE(form->CurRayon.Naim.isEmpty());
    EXPECT_EQ(view.caption(), caption(*form, form->CurRayon.Naim));
    for (const TableSlot* t :
         {&form->O_POZ_Table2, &form->N_POZ_Table, &form->ED_IZM_Table, &form->R_POZ_C_Table, &form->SOSTAV_Table})
        EXPECT_TRUE(*t && (*t)->Active());
    EXPECT_EQ(form->O_POZ_Table->IndexName(), "TSTPR_IND");
    EXPECT_TRUE(form->PriceTables[0] && form->PriceTables[0]->Active()) << "z_poz_c";
    EXPECT_TRUE(view.enabled.value("SelectRayonItem1")) << "base commands are on";
    EXPECT_TRUE(view.visible.value("ZamenaResursTabSheet1"));

    // Only the templates a base lacks are added; no table of the base is rewritten.
    const auto after = snapshot(base);
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(OpenBaseTest, OlderBaseGetsTheNewFieldsOnceAndOpens)
{
    const QString base = generate('M', false);
    const QString positions = base + "/ZEN/o_poz.dbf";
    ASSERT_FALSE(fieldNames(positions).contains("NP0"));
    openThroughWizard("DEMO_M\\");
    ASSERT_TRUE(baseOpen());

    const QStringList added = fieldNames(positions);
    for (const char* f :
         {"RED", "NP0", "NP1", "KOD_OKP", "KPRIV", "DATETIME", "USERNAME", "EMAIL", "PORYADOK", "U_OKPD2"})
        EXPECT_TRUE(added.contains(QLatin1String(f))) << f;
    EXPECT_TRUE(fieldNames(base + "/ZEN/sostav.dbf").contains("NORM"));
    // The contents fields and DED come with the contents check (tests/contents/commands).
    const QStringList prices = fieldNames(base + "/ZEN/z_poz_e.dbf");
    EXPECT_TRUE(prices.contains("X") && prices.contains("Y"));

    // The second opening finds nothing to add.
    const auto upgraded = snapshot(base + "/ZEN");
    openThroughWizard("DEMO_M\\");
    ASSERT_TRUE(baseOpen());
    EXPECT_EQ(snapshot(base + "/ZEN").keys(), upgraded.keys());
    EXPECT_EQ(snapshot(base + "/ZEN").value("o_poz.dbf"), upgraded.value("o_poz.dbf"));
}

TEST_F(OpenBaseTest, BackFromTheRegionReturnsToTheBaseChooser)
{
    generate('G');
    chooseBase("DEMO_G\\");
    answer(dialogs.rayonAnswers, 0);
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    answer(dialogs.sbornikAnswers, 1);
    opening().OpenNormBase1Click(dialogs);
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1", "TSelectNormBase1",
                                             "TSelectRayonDialog1", "TSelectSbornikDialog1"}));
    EXPECT_TRUE(baseOpen());
}

TEST_F(OpenBaseTest, CancelInTheRegionChooserLeavesNoBaseAndACaptionThatSaysSo)
{
    generate('G');
    openThroughWizard("DEMO_G\\");
    ASSERT_TRUE(baseOpen());
    chooseBase("DEMO_G\\");
    answer(dialogs.rayonAnswers, -1);
    opening().OpenNormBase1Click(dialogs);
    EXPECT_FALSE(baseOpen());
    EXPECT_EQ(view.caption(), form->ProgramTitle);
    EXPECT_FALSE(view.enabled.value("SelectRayonItem1"));
}

TEST_F(OpenBaseTest, LeavingTheBaseChooserKeepsTheOpenBase)
{
    generate('G');
    openThroughWizard("DEMO_G\\");
    const QString opened = view.caption();
    answer(dialogs.normBaseAnswers, 0);
    opening().OpenNormBase1Click(dialogs);
    EXPECT_TRUE(baseOpen());
    EXPECT_EQ(view.caption(), opened);
}

TEST_F(OpenBaseTest, Kind4AsksForTheZoneAndBackGoesToTheRegion)
{
    generate('4');
    chooseBase("DEMO_4\\");
    chooseFirstRayon();
    answer(dialogs.zonaAnswers, 0);
    chooseFirstRayon();
    chooseFirstZona();
    answer(dialogs.sbornikAnswers, 1);
    opening().OpenNormBase1Click(dialogs);
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1", "TSelectZonaDialog1",
                                             "TSelectRayonDialog1", "TSelectZonaDialog1", "TSelectSbornikDialog1"}));
    ASSERT_TRUE(baseOpen());
    EXPECT_TRUE(form->ZONA_Table && form->ZONA_Table->Active()) << "the zone's price file";
    EXPECT_TRUE(form->ABC_0_Table && form->Z_POZ_A_Table);
}

TEST_F(OpenBaseTest, OtherKindsNeverShowTheZoneChooserAndEmptyTheZoneName)
{
    generate('G');
    form->ZonaState.ZONA = "01";
    form->ZonaState.Naim = "Прежняя зона";
    openThroughWizard("DEMO_G\\");
    EXPECT_FALSE(dialogs.choosers.contains("TSelectZonaDialog1"));
    EXPECT_TRUE(form->ZonaState.Naim.isEmpty());
    EXPECT_EQ(form->ZonaState.ZONA, "01");
}

TEST_F(OpenBaseTest, BackInTheCollectionChooserReturnsToTheRegion)
{
    generate('G');
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    answer(dialogs.sbornikAnswers, 0);
    chooseFirstRayon();
    answer(dialogs.sbornikAnswers, 1);
    opening().OpenNormBase1Click(dialogs);
    EXPECT_EQ(dialogs.choosers.count("TSelectRayonDialog1"), 2);
    EXPECT_TRUE(baseOpen());
}

TEST_F(OpenBaseTest, CancelAfterBackFromTheCollectionChooserLeavesNoBaseOpen)
{
    generate('G');
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    answer(dialogs.sbornikAnswers, 0);
    answer(dialogs.rayonAnswers, -1);
    opening().OpenNormBase1Click(dialogs);
    EXPECT_FALSE(baseOpen());
    EXPECT_FALSE(form->R_POZ_C_Table);
    EXPECT_EQ(view.caption(), form->ProgramTitle);
}

TEST_F(OpenBaseTest, ABaseWithoutItsNameDictionaryIsRefusedWithThePath)
{
    const QString base = generate('G');
    ASSERT_TRUE(QFile::remove(base + "/n_poz.dbf"));
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    ui.messages.expect("Файл не найден: ");
    opening().OpenNormBase1Click(dialogs);
    EXPECT_FALSE(baseOpen());
    EXPECT_EQ(view.caption(), form->ProgramTitle);
}

TEST_F(OpenBaseTest, ADamagedTableIsReportedOnceWithItsReasonAndLeftAsItWas)
{
    struct Case {
        QString name;
        std::function<void(const QString& path)> damage;
        QString reason;
    };
    QList<Case> cases;
    for (const dbf_test::Damage& d : dbf_test::damagedTables())
        cases.append({QString::fromLatin1(d.name),
                      [&d](const QString& path) {
                          ASSERT_TRUE(testing_support::writeFile(path, d.make(testing_support::readFile(path))));
                      },
                      QString::fromLatin1(d.reason ? d.reason : "File ")});
    cases.append({"a folder", [](const QString& path) { ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path)); },
                  "Is a directory"});
    cases.append({"a FIFO",
                  [](const QString& path) {
                      ASSERT_TRUE(QFile::remove(path));
                      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                  },
                  "not a regular file"});
    const QString base = generate('G');
    const QString positions = base + "/ZEN/o_poz.dbf";
    const QByteArray sound = testing_support::readFile(positions);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QDir(positions).removeRecursively();
        QFile::remove(positions);
        ASSERT_TRUE(testing_support::writeFile(positions, sound));
        c.damage(positions);
        const auto before = snapshot(base);
        chooseBase("DEMO_G\\");
        chooseFirstRayon();
        const qsizetype boxes = ui.messages.shown().size();
        ui.messages.expect(QStringLiteral("Ошибка при чтении файла: ") + positions + u'\n');
        opening().OpenNormBase1Click(dialogs);
        EXPECT_FALSE(baseOpen());
        ASSERT_EQ(ui.messages.shown().size(), boxes + 1) << "one box for the one failure";
        const QString text = ui.messages.shown().last().text;
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        const auto after = snapshot(base);
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        dialogs.choosers.clear();
    }
}

TEST_F(OpenBaseTest, ABaseWithoutResourcePriceTypesCannotBeOpened)
{
    const QString base = generate('G');
    ASSERT_TRUE(QFile::remove(base + "/r_potreb.dbf"));
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    ui.messages.expect("r_potreb.dbf");
    opening().OpenNormBase1Click(dialogs);
    EXPECT_FALSE(baseOpen());
}

TEST_F(OpenBaseTest, SettingsOfOneBaseAreNotInheritedByTheNext)
{
    const QString first = generate('G');
    generate('G', true, "NB\\SECOND_G", "Вторая база");
    WIniFile().WriteString(first + "/nb.ini", "Calculation", "X40", "1");
    WIniFile().WriteString(first + "/nb.ini", "Calculation", "NCS", "1");
    WIniFile().WriteString(first + "/nb.ini", "Unit", "MoneyUnit", "  тыс.руб. ");
    openThroughWizard("DEMO_G\\");
    EXPECT_TRUE(form->X40);
    EXPECT_TRUE(form->CalcParams.NCS);
    EXPECT_EQ(form->MoneyUnitText, "тыс.руб.");
    openThroughWizard("SECOND_G\\");
    ASSERT_TRUE(baseOpen());
    EXPECT_FALSE(form->X40);
    EXPECT_FALSE(form->CalcParams.NCS);
    EXPECT_EQ(form->MoneyUnitText, "руб.");
    EXPECT_EQ(view.caption(), caption(*form, form->CurRayon.Naim));
    EXPECT_EQ(form->Install.NameNB, "Вторая база");
}

TEST_F(OpenBaseTest, TheReducedModeReopensTheTablesWithoutReadingTheBaseSettings)
{
    const QString base = generate('G');
    openThroughWizard("DEMO_G\\");
    ASSERT_TRUE(baseOpen());
    WIniFile().WriteString(base + "/nb.ini", "Unit", "MoneyUnit", "тыс.руб.");
    WIniFile().WriteString(base + "/nb.ini", "Version", "SubTypeNB", "7");
    WIniFile().WriteString(base + "/nb.ini", "Calculation", "BaseTL", "1");
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    ASSERT_FALSE(baseOpen());
    EXPECT_TRUE(opening().OpenBaseTables(true));
    EXPECT_TRUE(baseOpen());
    EXPECT_TRUE(form->R_POZ_C_Table && form->R_POZ_C_Table->Active());
    EXPECT_EQ(form->MoneyUnitText, "руб.");
    EXPECT_EQ(form->Install.SubTypeNB, "0");
    EXPECT_TRUE(form->CalcParams.BaseTL) << "the calculation flags are read in both modes";
}

TEST_F(OpenBaseTest, CalculationSetUpReadsPriceTypesRangesAndDeterminants)
{
    const QString base = generate('G');
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, base + "/r_potreb.dbf", 0));
        for (const char* status : {"*", " "}) {
            t->Append();
            t->FieldByName("TIP").SetAsText(u"С");
            t->FieldByName("TIP_DO").SetAsText(u"С");
            t->FieldByName("TIP_CENA").SetAsText(u"2");
            t->FieldByName("STATUS").SetAsText(QString::fromLatin1(status));
            t->Post();
        }
        WDbfFile().Close(t);
        ASSERT_TRUE(WDbfFile().Open(t, base + "/Dop/Tip_res.dbf", 0));
        t->Append();
        t->FieldByName("TIP_CENA").SetAsText(u"Т1");
        t->Post();
        WDbfFile().Close(t);
    }
    NormBaseList list;
    ASSERT_TRUE(list.Open(form->Install.InstalDbf, false));
    list.SetInstallParams(0, form->Install);
    ASSERT_TRUE(TForm1IndexFiles(*form).PrepareCalculation());
    ASSERT_EQ(form->ResourcePriceTypes.size(), 1u) << "rows with STATUS \"*\" only";
    EXPECT_EQ(form->ResourcePriceTypes[0].TipCena, "2");
    EXPECT_EQ(form->ResourcePriceTypes[0].From.left(1), CodePage::toOem(u"С"));
    EXPECT_EQ(form->DefPriceTypes[5], "Т") << "a code beginning with Т is price kind 5";
    EXPECT_TRUE(form->DefPriceTypes[1].isEmpty());
    EXPECT_FALSE(form->OpredsTabl.empty());
}

TEST_F(OpenBaseTest, ChoosingTheNextBaseClosesAndPacksTheChangedPrevious)
{
    const QString first = generate('G');
    generate('G', true, "NB\\SECOND_G");
    openThroughWizard("DEMO_G\\");
    ASSERT_TRUE(baseOpen());
    // One resource-part row deleted: a change.
    const qint64 rows = form->R_POZ_C_Table->RecordCount();
    form->R_POZ_C_Table->First();
    form->R_POZ_C_Table->Delete();
    form->ChangeCount = 1;
    view.checked["AutoChangeDateTimeInNBIniItem1"] = true;
    openThroughWizard("SECOND_G\\");
    EXPECT_EQ(form->ChangeCount, 0);
    const QByteArray header = testing_support::readFile(first + "/ZEN/r_poz_c.dbf").left(8);
    const quint32 stored =
        quint8(header[4]) | quint8(header[5]) << 8 | quint8(header[6]) << 16 | quint8(header[7]) << 24;
    EXPECT_EQ(qint64(stored), rows - 1) << "the deleted row is gone from the file";
    QString date;
    WIniFile().ReadString(first + "/nb.ini", "Version", "Date", date);
    EXPECT_FALSE(date.isEmpty());
}

} // namespace
