// The radio buttons of every dialog of the program that has them, built as
// the commands build them: each belongs to one exclusive group (its choice);
// choosing a button unchecks only the others of its choice, and a click on
// the checked button keeps it checked and leaves every other choice as it was.

#include "adjustments/ui/TFQuest.h"
#include "adjustments/ui/TImprtDialog.h"
#include "calculation/ui/TCalcParamDialog1.h"
#include "calculation/ui/TCalcSredCenaDialog1.h"
#include "calculation/ui/TParametersOpenCloseSbornikDialog1.h"
#include "collections/ui/TOglavlenieDialog1.h"
#include "comparison/ui/TPrintTableZamenaResursDialog1.h"
#include "contents/ui/TFilterSettingsDialog1.h"
#include "contents/ui/TfSortNodeByCode.h"
#include "copypaste/ui/TChangeResursDialog1.h"
#include "copypaste/ui/TOpenCloseNormaDialog1.h"
#include "desk/ui/TSysInfoDialog1.h"
#include "editor/ui/TEditResursDialog1.h"
#include "editor/ui/TInputProcentNRSPDialog1.h"
#include "export/ui/TVygruzkaParameterDialog1.h"
#include "ground/StateParts.h"
#include "indices/ui/TIndexCalcParamDialog1.h"
#include "navigation/ui/TFindNormaDialog1.h"
#include "positions/ui/TRedaktSettingsDialog1.h"
#include "positions/ui/TSelectVidSaveSostavRabotDialog1.h"
#include "pricechecks/ui/TSelectVidCenaDialog1.h"
#include "priceimport/ui/TCalcZPMDialog1.h"
#include "references/brands/BrandBookDialogs.h"
#include "references/brands/ui/TEditTwoColumnsDialog1.h"
#include "references/brands/ui/TKodOKPDialog2.h"
#include "references/brands/ui/TVidFolderDialog1.h"
#include "references/brands/ui/TZavodDialog1.h"
#include "references/ui/TABC_KOD_Dialog1.h"
#include "regions/ui/TMakeNameKodRayonDialog1.h"
#include "regions/ui/TNewZonf.h"
#include "regions/ui/TSelectDiapasonNBDialog1.h"
#include "regions/ui/TVidSaveInFileDialog1.h"
#include "reportengine/ui/TPrmOutFrm.h"
#include "reports/collections/ui/TParametersForModuleB8Dialog1.h"
#include "reports/library/ui/TVypuskEdNormaDialog1.h"
#include "reports/library/ui/TVypuskTekCenaResDialog1.h"
#include "reports/pricelists/ui/TPrintSbornikDialog1.h"
#include "reports/pricelists/ui/TVyborkaResursDialog1.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedProtocols.h"
#include "support/StandInPorts.h"
#include "support/TestUiWidgets.h"
#include "tabletools/ui/TCompareFieldsDialog1.h"
#include "tabletools/ui/TFillFieldsDialog1.h"
#include "tabletools/ui/TViewDbfFileDialog1.h"
#include "transport/ui/TTransportCalcEditDialog1.h"
#include "transport/ui/TTransportCalcSettingDialog1.h"
#include "viewer/ui/TFindWordsDialog1.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace testing_support;

namespace radio_choices {

// Answers every request with zero, false or nothing, so that TZavodDialog1 gets the reference it
// asks for and no further dialog opens.
struct NoBrandDialogs : BrandBookDialogs {
    int runSelectNormBase() override { return 0; }
    int runSelectSbornik(bool) override { return 0; }
    bool runViewCollection(const QByteArray&, const QByteArray&, const QByteArray&, const QString&,
                           PositionKey&) override
    {
        return false;
    }
    void runCenaZavod(const QString&, const QByteArray&) override {}
    bool runEditTwoColumns(const QString&, dbf::Table&, const QString&, const QString&, const CodeUsers&,
                           QByteArray&) override
    {
        return false;
    }
};

// What the recipes below draw on. Members are built in this order and destroyed in reverse: dir
// comes first because the form and the ini path lie in it, and form must follow owned, which it
// refers to. Each test makes a fresh Context, so no dialog sees settings left by another.
struct Context {
    TempDir dir;
    ScopedScriptedWidgets ui;
    TForm1Ptr owned = MakeTForm1(dir.file("bin"));
    TForm1& form = *owned;
    ScriptedDialogs ports;
    RecordingProtocols protocols;
    NoBrandDialogs brands;
    testing_support::StandInResursChooser resources;
    QString ini = dir.file("kalmora.ini");
};

using Make = std::function<std::unique_ptr<QDialog>(Context&)>;

// One dialog under test. The row keeps a recipe and not a dialog, because the table is filled
// before main runs, when there is no QApplication yet and no widget may be built.
struct Row {
    // Also becomes the name of the test, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Make make;
    // Its buttons' handlers sort a book's open table: clicked without them.
    bool detached = false;
};

// For dialogs that can be built without arguments.
template <typename D> Make plain()
{
    return [](Context&) { return std::make_unique<D>(); };
}
// For dialogs that need only the main form. They may keep the reference, so the Context has to
// outlive them.
template <typename D> Make onForm()
{
    return [](Context& c) { return std::make_unique<D>(c.form); };
}

// The position of a row is the parameter of its test: TFQuest is 0. A new row is picked up by the
// suite without any other change, since the range is taken from the size of the table.
const Row kDialogs[] = {
    {"TFQuest", plain<TFQuest>()},
    {"TImprtDialog", plain<TImprtDialog>()},
    {"TCalcParamDialog1", plain<TCalcParamDialog1>()},
    {"TCalcSredCenaDialog1",
     [](Context& c) { return std::make_unique<TCalcSredCenaDialog1>(c.form, c.ports, c.ports); }},
    {"TParametersOpenCloseSbornikDialog1", plain<TParametersOpenCloseSbornikDialog1>()},
    {"TOglavlenieDialog1", plain<TOglavlenieDialog1>()},
    {"TPrintTableZamenaResursDialog1",
     [](Context& c) { return std::make_unique<TPrintTableZamenaResursDialog1>(c.form, nullptr); }},
    {"TFilterSettingsDialog1", plain<TFilterSettingsDialog1>()},
    {"TfSortNodeByCode", [](Context& c) { return std::make_unique<TfSortNodeByCode>(nullptr, c.ini); }},
    {"TChangeResursDialog1",
     [](Context&) { return std::make_unique<TChangeResursDialog1>([](const QString&) { return true; }); }},
    {"TOpenCloseNormaDialog1",
     [](Context&) { return std::make_unique<TOpenCloseNormaDialog1>([](const QString&) { return true; }); }},
    {"TSysInfoDialog1", [](Context& c) { return std::make_unique<TSysInfoDialog1>(c.dir.path()); }},
    {"TEditResursDialog1", onForm<TEditResursDialog1>()},
    {"TInputProcentNRSPDialog1", plain<TInputProcentNRSPDialog1>()},
    {"TVygruzkaParameterDialog1",
     [](Context&) { return std::make_unique<universal::TVygruzkaParameterDialog1>(nullptr); }},
    {"TIndexCalcParamDialog1", plain<TIndexCalcParamDialog1>()},
    {"TFindNormaDialog1",
     [](Context& c) {
         // Only the settings path is filled in; the other services keep their defaults, which is
         // enough to build the dialog and click its radio buttons.
         TFindNormaDialog1::Services services;
         services.iniFile = c.ini;
         return std::make_unique<TFindNormaDialog1>(services);
     }},
    {"TRedaktSettingsDialog1", [](Context& c) { return std::make_unique<TRedaktSettingsDialog1>(c.ini); }},
    {"TRedaktDeleteSettings1", plain<TRedaktDeleteSettings1>()},
    {"TSelectVidSaveSostavRabotDialog1", plain<TSelectVidSaveSostavRabotDialog1>()},
    {"TSelectVidCenaDialog1", plain<TSelectVidCenaDialog1>()},
    {"TCalcZPMDialog1", plain<TCalcZPMDialog1>()},
    {"TEditTwoColumnsDialog1", [](Context& c) { return std::make_unique<TEditTwoColumnsDialog1>(c.form, nullptr); },
     true},
    {"TKodOKPDialog2",
     [](Context&) { return std::make_unique<TKodOKPDialog2>([](const QByteArray&) { return QString(); }, nullptr); },
     true},
    {"TVidFolderDialog1", [](Context&) { return std::make_unique<TVidFolderDialog1>(QStringLiteral("001"), nullptr); }},
    {"TZavodDialog1", [](Context& c) { return std::make_unique<TZavodDialog1>(c.form, c.brands, nullptr); }, true},
    {"TABC_KOD_Dialog1", onForm<TABC_KOD_Dialog1>()},
    {"TMakeNameKodRayonDialog1", plain<TMakeNameKodRayonDialog1>()},
    {"TNewZonf",
     [](Context& c) {
         // The message comes up while the dialog is being constructed, so it has to be expected
         // before make_unique.
         c.ui.messages.expect(QStringLiteral("zona.dbf")); // a base without zones
         return std::make_unique<TNewZonf>(c.form);
     }},
    {"TSelectDiapasonNBDialog1", [](Context&) { return std::make_unique<TSelectDiapasonNBDialog1>(nullptr); }},
    {"TVidSaveInFileDialog1", plain<TVidSaveInFileDialog1>()},
    {"TPrmOutFrm", plain<TPrmOutFrm>()},
    {"TPrmOutFrmSave", plain<TPrmOutFrmSave>()},
    {"TPrmOutFrmLoad", plain<TPrmOutFrmLoad>()},
    {"TParametersForModuleB8Dialog1", plain<TParametersForModuleB8Dialog1>()},
    {"TVypuskEdNormaDialog1", plain<TVypuskEdNormaDialog1>()},
    {"TVypuskTekCenaResDialog1", plain<TVypuskTekCenaResDialog1>()},
    {"TPrintSbornikDialog1", plain<TPrintSbornikDialog1>()},
    {"TVyborkaResursDialog1", plain<TVyborkaResursDialog1>()},
    {"TCompareFieldsDialog1", [](Context& c) { return std::make_unique<TCompareFieldsDialog1>(c.form, c.protocols); }},
    {"TFillFieldsDialog1", onForm<TFillFieldsDialog1>()},
    {"TViewDbfFileDialog1", onForm<TViewDbfFileDialog1>()},
    {"TTransportCalcEditDialog1",
     [](Context& c) { return std::make_unique<TTransportCalcEditDialog1>(c.form, c.resources); }},
    {"TTransportCalcSettingDialog1", [](Context&) { return std::make_unique<TTransportCalcSettingDialog1>(nullptr); }},
    {"TFindWordsDialog1", onForm<TFindWordsDialog1>()},
};

// Buttons without an object name are reported by their caption.
std::string nameOf(const QRadioButton* r)
{
    return (r->objectName().isEmpty() ? r->text() : r->objectName()).toStdString();
}

// How many buttons of each choice are checked.
std::map<const QButtonGroup*, int> checkedCounts(const QList<QRadioButton*>& radios)
{
    // Adding 0 for an unchecked button still creates the entry of its group, so a choice with
    // nothing checked is present with count 0 and the later lookup with at() finds every group.
    std::map<const QButtonGroup*, int> counts;
    for (const QRadioButton* r : radios)
        counts[r->group()] += r->isChecked() ? 1 : 0;
    return counts;
}

// What a person's click on a checked button does: the mouse where the
// button takes it, the accessible toggle where it is greyed.
void clickChecked(QRadioButton* r)
{
    // click() does nothing on a disabled button, so a greyed one is toggled instead. Qt refuses to
    // uncheck the checked button of an exclusive group, and that refusal is what the toggle tries
    // out.
    if (r->isEnabled())
        r->click();
    else
        r->toggle();
}

// The parameter is an index into kDialogs.
class RadioChoices : public ::testing::TestWithParam<std::size_t> {};

// A dialog's own rules may move another choice (a twin control, a choice
// forced by this one); no choice is ever left without its button.
TEST_P(RadioChoices, EachButtonBelongsToOneChoiceAndAClickOnTheCheckedOneKeepsIt)
{
    const Row& row = kDialogs[GetParam()];
    Context c;
    // Declared after the Context and so destroyed before it, while the form and ports it refers to
    // still exist.
    std::unique_ptr<QDialog> dialog = row.make(c);
    const QList<QRadioButton*> radios = dialog->findChildren<QRadioButton*>();
    // A row whose dialog has no radio buttons would pass every loop below without checking
    // anything.
    ASSERT_FALSE(radios.isEmpty()) << row.name;
    for (const QRadioButton* r : radios) {
        // Has to stop the test, because the next line and the counting by group use the pointer.
        ASSERT_NE(r->group(), nullptr) << row.name << ": " << nameOf(r) << " belongs to no choice";
        EXPECT_TRUE(r->group()->exclusive()) << row.name << ": " << nameOf(r);
    }
    // Removes every receiver of clicked, the dialog's own handlers included. Exclusiveness stays,
    // since Qt keeps it inside the button and its group and not through this signal.
    if (row.detached)
        for (QRadioButton* r : radios)
            QObject::disconnect(r, &QAbstractButton::clicked, nullptr, nullptr);
    // The buttons are tried one after another on the same dialog, so each starts from the state
    // the previous clicks left.
    for (QRadioButton* r : radios) {
        SCOPED_TRACE(std::string(row.name) + ": " + nameOf(r));
        // A greyed button cannot be chosen by a click; it is examined further down, and only if it
        // is already checked.
        if (r->isEnabled()) {
            // Taken before the click, as the click may also move other choices through the
            // dialog's rules.
            const auto before = checkedCounts(radios);
            r->click();
            EXPECT_TRUE(r->isChecked());
            for (const QRadioButton* other : radios)
                if (other != r && other->group() == r->group())
                    EXPECT_FALSE(other->isChecked()) << nameOf(other) << " of the same choice";
            // A group may gain a checked button but not lose one. Going from 0 to 1 passes, as
            // when this click forces another choice; 1 to 0 fails the second check and 1 to 2 the
            // first. A twin that moves from one button to another stays at 1 and passes.
            for (const auto& [group, count] : checkedCounts(radios)) {
                EXPECT_LE(count, 1);
                EXPECT_GE(count, before.at(group)) << "a choice lost its button";
            }
        }
        // Leaves out the greyed buttons that are not checked: there is no checked button to click
        // again.
        if (!r->isChecked())
            continue;
        // Counted anew, because the first click may have changed several groups. From here on the
        // counts must stay exactly equal: clicking what is already chosen gives no rule a reason
        // to add or remove a check.
        const auto chosen = checkedCounts(radios);
        clickChecked(r);
        EXPECT_TRUE(r->isChecked()) << "the click on the checked button unchecked it";
        EXPECT_EQ(checkedCounts(radios), chosen) << "a choice lost or doubled its button";
    }
}

// The end of the range is not included, so the last parameter is the last row of the table.
INSTANTIATE_TEST_SUITE_P(Dialogs, RadioChoices, ::testing::Range<std::size_t>(0, std::size(kDialogs)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // Names the test after its dialog, so that a failure or a filter
                             // shows the class and not a number.
                             return std::string(kDialogs[info.param].name);
                         });

} // namespace radio_choices
