/*
 * Builds the dialog for releasing resource collections, either by a contents choice or by ticked
 * resource letters, and carries its settings between the controls and the settings file. SetParams
 * comes first, then Execute runs FormActivate, which loads the controls and adapts them to current
 * or base prices. Each of the four mode buttons triggers UpdateControls, which enables only the
 * boxes that belong to the selected mode. OkButton1Click refuses incomplete combinations before it
 * writes anything; an accepted contents choice is read through GetOglavlenie.
 */
#include "reports/library/ui/TVypuskTekCenaResDialog1.h"

#include "platform/ui/Choice.h"
#include "platform/ui/MessageService.h"
#include "reports/library/ui/DialogRows.h"

#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace dialog_rows;

TVypuskTekCenaResDialog1::TVypuskTekCenaResDialog1(QWidget* owner)
    : VypuskParamsDialog(owner, QStringLiteral("TVypuskTekCenaResDialog1"),
                         QStringLiteral("Параметры выпуска сборников ресурсов"))
{
    auto* layout = new QVBoxLayout(this);
    OglavlRadioButton1 = new QRadioButton(QStringLiteral("Выпуск ресурсов по оглавлению"), this);
    makeContentsButton(this);
    ResursSbornikRadioButton1 = new QRadioButton(QStringLiteral("Выпуск сборников С, Х, З, Т"), this);
    C_CheckBox1 = new QCheckBox(QStringLiteral("C"), this);
    X_CheckBox1 = new QCheckBox(QStringLiteral("Х"), this);
    Z_CheckBox1 = new QCheckBox(QStringLiteral("З"), this);
    T_CheckBox1 = new QCheckBox(QStringLiteral("Т"), this);
    inRow(layout, {OglavlRadioButton1, OglavlSpeedButton1, OglavlenieNamePanel1});
    inRow(layout, {ResursSbornikRadioButton1, C_CheckBox1, X_CheckBox1, Z_CheckBox1, T_CheckBox1});

    auto* index = new QGroupBox(QStringLiteral("Округление индексов"), this);
    auto* il = new QVBoxLayout(index);
    IndexLabel1 = new QLabel(QStringLiteral("Количество знаков после запятой у индекса:"), index);
    IndexKolZnakEdit1 = new QSpinBox(index);
    // The spin box clamps what setValue gives it: a stored 12 would show as 10, and 10 is what OK
    // would then write.
    IndexKolZnakEdit1->setRange(0, 10);
    inRow(il, {IndexLabel1, IndexKolZnakEdit1});
    layout->addWidget(index);

    auto* filters = new QGroupBox(QStringLiteral("Фильтрация вывода"), this);
    auto* fl = new QVBoxLayout(filters);
    CheckExtCheckBox1 =
        new QCheckBox(QStringLiteral("Выводить только позиции без расширения (один разделитель '-' в коде)"), filters);
    CheckNppCheckBox1 = new QCheckBox(QStringLiteral("Выводить только позиции с № п/п"), filters);
    // Qt's default tab order follows creation order. Creating the shared filter controls here,
    // between the two position boxes and the price boxes, keeps the Tab key in step with the rows
    // laid out below.
    makeFilterControls(filters);
    CheckC1TekCheckBox1 = new QCheckBox(QStringLiteral("при наличии текущих цен"), filters);
    CheckC1BaseCheckBox1 = new QCheckBox(QStringLiteral("при наличии базисных цен (С1)"), filters);
    CheckNoC1CheckBox1 = new QCheckBox(QStringLiteral("при нулевом значении С1"), filters);
    NoPrintCxxx_9xxxCheckBox1 =
        new QCheckBox(QStringLiteral("Не выводить материалы с кодом Сxxx-9xxx и абстрактные ресурсы"), filters);
    inRow(fl, {CheckExtCheckBox1});
    inRow(fl, {CheckNppCheckBox1});
    addFilterRows(fl);
    inRow(fl, {new QLabel(QStringLiteral("Выводить позиции:"), filters), CheckC1TekCheckBox1, CheckC1BaseCheckBox1,
               CheckNoC1CheckBox1});
    inRow(fl, {NoPrintCxxx_9xxxCheckBox1});
    auto* status = new QGroupBox(QStringLiteral("Статус"), filters);
    auto* sl = new QVBoxLayout(status);
    // This pair is separate from the release mode pair at the top of the dialog: one button of
    // each is ticked, and neither choice affects the other.
    AllPositionRadioButton1 = new QRadioButton(QStringLiteral("Все позиции"), status);
    SelectPositionRadioButton1 = new QRadioButton(QStringLiteral("Выборочно:"), status);
    CheckZayavkaCheckBox1 = new QCheckBox(QStringLiteral("Заявочные"), status);
    CheckResursPredstavitelCheckBox1 = new QCheckBox(QStringLiteral("Ресурсы-представители"), status);
    CheckKorzinaCheckBox1 = new QCheckBox(QStringLiteral("Корзиночные"), status);
    CheckNoStatusCheckBox1 = new QCheckBox(QStringLiteral("Позиции без статуса"), status);
    inRow(sl, {AllPositionRadioButton1, SelectPositionRadioButton1});
    inRow(sl, {CheckZayavkaCheckBox1, CheckResursPredstavitelCheckBox1, CheckKorzinaCheckBox1, CheckNoStatusCheckBox1});
    fl->addWidget(status);
    layout->addWidget(filters);

    auto* look = new QGroupBox(QStringLiteral("Визуализация вывода"), this);
    auto* ll = new QVBoxLayout(look);
    PrintVerticalCheckBox1 = new QCheckBox(QStringLiteral("Выводить районы вертикально"), look);
    makePrintOglavl(look);
    makeFullName(look);
    const auto [with, mark] = makeMarkerGroups(look);
    QGroupBox* kod = makeKodGroup(look);
    for (QWidget* w : std::initializer_list<QWidget*>{PrintVerticalCheckBox1, PrintOglavlCheckBox1,
                                                      NoPrintFirstPositionOglavlCheckBox1})
        inRow(ll, {w});
    inRow(ll, {FullNameCheckBox1, AddDvoetochieCheckBox1});
    inRow(ll, {MarkerCheckBox1});
    ll->addWidget(with);
    ll->addWidget(mark);
    ll->addWidget(kod);
    layout->addWidget(look);

    addButtons(layout);
    ui::Choice(this, {OglavlRadioButton1, ResursSbornikRadioButton1});
    ui::Choice(this, {AllPositionRadioButton1, SelectPositionRadioButton1});
    // Needs every shared control, the buttons from addButtons included, because it connects to
    // their pointers directly.
    connectShared();
    // Switching a pair emits toggled twice, once for the button going off and once for the one
    // going on. UpdateControls therefore runs twice per click and has to give the same result when
    // repeated.
    for (QRadioButton* r :
         {OglavlRadioButton1, ResursSbornikRadioButton1, AllPositionRadioButton1, SelectPositionRadioButton1})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateControls(); });
}

// Call before Execute. The base type is used by UpdateControls and the price kind by FormActivate,
// so a change made while the dialog is open would not show at once.
void TVypuskTekCenaResDialog1::SetParams(const QString& baseFolder, const QString& baseType, const QString& iniFile,
                                         bool currentPrices)
{
    setBase(baseFolder, baseType, iniFile);
    m_currentPrices = currentPrices;
}

// Only the value 1 is tested for both modes: vidPrint 1 selects release by contents and any other
// value the letter collections, and selectPosition 1 selects the chosen statuses and any other
// value all positions. Ticking these buttons can already run UpdateControls on half-loaded
// controls; the call at the end settles the final state.
void TVypuskTekCenaResDialog1::FormActivate()
{
    const reporttree::VypuskTekCenaResParams p = reporttree::VypuskTekCenaResParams::Read(m_iniFile);
    (p.vidPrint == 1 ? OglavlRadioButton1 : ResursSbornikRadioButton1)->setChecked(true);
    (p.selectPosition == 1 ? SelectPositionRadioButton1 : AllPositionRadioButton1)->setChecked(true);
    CheckC1TekCheckBox1->setChecked(p.checkC1Tek);
    CheckC1BaseCheckBox1->setChecked(p.checkC1Base);
    CheckNoC1CheckBox1->setChecked(p.checkNoC1);
    NoPrintCxxx_9xxxCheckBox1->setChecked(p.noPrintCxxx9xxx);
    CheckExtCheckBox1->setChecked(p.checkExt);
    CheckNppCheckBox1->setChecked(p.checkNpp);
    CheckNoStatusCheckBox1->setChecked(p.checkNoStatus);
    CheckZayavkaCheckBox1->setChecked(p.checkZayavka);
    CheckKorzinaCheckBox1->setChecked(p.checkKorzina);
    CheckResursPredstavitelCheckBox1->setChecked(p.checkResursPredstavitel);
    showShared(p);
    PrintVerticalCheckBox1->setChecked(p.printVerticalCheck);
    C_CheckBox1->setChecked(p.resursC);
    X_CheckBox1->setChecked(p.resursX);
    Z_CheckBox1->setChecked(p.resursZ);
    T_CheckBox1->setChecked(p.resursT);
    IndexKolZnakEdit1->setValue(p.indexKolZnak);
    // The price kind.
    for (QWidget* w : std::initializer_list<QWidget*>{IndexLabel1, IndexKolZnakEdit1})
        w->setEnabled(m_currentPrices);
    // Only visibility changes here. The hidden box keeps the tick loaded from the file and Params
    // still reads it, so a save under one price kind preserves the setting used by the other.
    CheckC1TekCheckBox1->setVisible(m_currentPrices);
    CheckNoC1CheckBox1->setVisible(!m_currentPrices);
    UpdateControls();
}

// Derives enabled states from the current ticks and the base type, so it can be run at any moment
// after the controls exist.
void TVypuskTekCenaResDialog1::UpdateControls()
{
    // Release by contents is offered only for base types starting with G. An empty type has become
    // a blank in setBase and so leaves the button disabled.
    OglavlRadioButton1->setEnabled(m_baseType.startsWith(u'G'));
    OglavlSpeedButton1->setEnabled(OglavlRadioButton1->isChecked());
    updateShared();
    // Disabling leaves the ticks alone: a user who switches to contents and back finds the same
    // letters ticked.
    for (QCheckBox* b : {C_CheckBox1, X_CheckBox1, Z_CheckBox1, T_CheckBox1})
        b->setEnabled(ResursSbornikRadioButton1->isChecked());
    // Reads the state set on the contents button above, so it must stay after that line; the panel
    // turns grey exactly when the button cannot be pressed.
    setGrey(OglavlenieNamePanel1, !OglavlSpeedButton1->isEnabled());
    for (QCheckBox* b :
         {CheckNoStatusCheckBox1, CheckZayavkaCheckBox1, CheckKorzinaCheckBox1, CheckResursPredstavitelCheckBox1})
        b->setEnabled(SelectPositionRadioButton1->isChecked());
}

reporttree::VypuskTekCenaResParams TVypuskTekCenaResDialog1::Params() const
{
    reporttree::VypuskTekCenaResParams p;
    takeShared(p);
    // The numbers mirror the tests in FormActivate and must change together with them. Release by
    // letters with chosen statuses, for example, gives vidPrint 2 and selectPosition 1, and
    // reading these back ticks the same two buttons.
    p.vidPrint = OglavlRadioButton1->isChecked() ? 1 : 2;
    p.selectPosition = SelectPositionRadioButton1->isChecked() ? 1 : 0;
    p.checkC1Tek = CheckC1TekCheckBox1->isChecked();
    p.checkC1Base = CheckC1BaseCheckBox1->isChecked();
    p.checkNoC1 = CheckNoC1CheckBox1->isChecked();
    p.noPrintCxxx9xxx = NoPrintCxxx_9xxxCheckBox1->isChecked();
    p.checkExt = CheckExtCheckBox1->isChecked();
    p.checkNpp = CheckNppCheckBox1->isChecked();
    p.checkNoStatus = CheckNoStatusCheckBox1->isChecked();
    p.checkZayavka = CheckZayavkaCheckBox1->isChecked();
    p.checkKorzina = CheckKorzinaCheckBox1->isChecked();
    p.checkResursPredstavitel = CheckResursPredstavitelCheckBox1->isChecked();
    p.printVerticalCheck = PrintVerticalCheckBox1->isChecked();
    p.resursC = C_CheckBox1->isChecked();
    p.resursX = X_CheckBox1->isChecked();
    p.resursZ = Z_CheckBox1->isChecked();
    p.resursT = T_CheckBox1->isChecked();
    p.indexKolZnak = IndexKolZnakEdit1->value();
    return p;
}

// The checks stop at the first failure and leave the dialog open, so a user with two omissions
// sees one message per press of OK.
void TVypuskTekCenaResDialog1::OkButton1Click()
{
    // The close is checked first: a refused close writes nothing.
    if (OglavlRadioButton1->isChecked() && !m_choice.chosen) {
        // A stored vidPrint of 1 brings back the mode, but the contents choice lives only in
        // memory, so the mode can be ticked with nothing chosen.
        ui::messageBox(QStringLiteral("Не выбрано оглавление!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return;
    }
    // The letters count only in their own mode: four blank boxes are accepted when release by
    // contents is selected.
    if (ResursSbornikRadioButton1->isChecked() && !C_CheckBox1->isChecked() && !X_CheckBox1->isChecked() &&
        !Z_CheckBox1->isChecked() && !T_CheckBox1->isChecked()) {
        ui::messageBox(QStringLiteral("Не выбран ни один вид ресурсов: отметьте С, Х, З или Т!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    // Likewise, four blank status boxes pass while all positions are selected, since disabled
    // boxes have no say there.
    if (SelectPositionRadioButton1->isChecked() && !CheckNoStatusCheckBox1->isChecked() &&
        !CheckZayavkaCheckBox1->isChecked() && !CheckKorzinaCheckBox1->isChecked() &&
        !CheckResursPredstavitelCheckBox1->isChecked()) {
        ui::messageBox(QStringLiteral("В режиме \"Статус->Выборочно\" не выбран не один из режимов!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    // Reached only when all three checks pass. The write comes before accept, so the settings are
    // already stored when Execute returns to the caller.
    Params().Write(m_iniFile);
    accept();
}
