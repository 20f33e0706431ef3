/*
 * Lets the user choose how material prices are calculated: the price kind, seven numbered steps
 * that may supply transport costs, and a few output options. SetParams spreads a settings record
 * over the widgets and GetParams builds a new record from them, so the caller's settings stay
 * untouched while the dialog is open. The reference base has no editable widget: it lives in
 * m_etal, is replaced through the chooser callback and is shown in a label. UpdateControls derives
 * what is enabled from the step boxes alone, and runs on their toggles, after loading and at each
 * show. Accepting goes through the number check first.
 */
#include "transport/ui/TTransportCalcSettingDialog1.h"

#include "core/ui/NumberBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Named.h"
#include "transport/ui/PointEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using transport::TransportCalcSettings;

// Builds widgets and wiring but loads no settings, so SetParams belongs before the dialog is
// shown. The chooser callback may be empty; the base button then does nothing.
TTransportCalcSettingDialog1::TTransportCalcSettingDialog1(ChooseEtal chooseEtal, QWidget* owner)
    : TransportDialog(owner), m_chooseEtal(std::move(chooseEtal))
{
    setObjectName(QStringLiteral("TTransportCalcSettingDialog1"));
    setWindowTitle(QStringLiteral("Параметры расчета цен материалов"));
    // The helpers parent every box to the dialog. Adding a box to a group's layout later reparents
    // it to that group box, so Qt's parent chain deletes it and no explicit delete is needed.
    auto check = [this](const char16_t* caption, const char* name) {
        return ui::named(new QCheckBox(QString::fromUtf16(caption), this), name);
    };
    auto radio = [this](const char16_t* caption, const char* name) {
        return ui::named(new QRadioButton(QString::fromUtf16(caption), this), name);
    };
    C1RadioButton1 = radio(u"Рассчитать сметную цену", "C1RadioButton1");
    C2RadioButton1 = radio(u"Рассчитать отпускную цену", "C2RadioButton1");
    // The price pair and the step 6 pair are registered as two separate choices, so picking a
    // price kind must not clear the source of the percent.
    ui::Choice(this, {C1RadioButton1, C2RadioButton1});
    ReplaceZeroCenaCheckBox1 = check(u"Заменять только нулевые цены", "ReplaceZeroCenaCheckBox1");
    NoUsedCxxx_9xxxCheckBox1 = check(u"Не учитывать ресурсы с кодом Сххх-9ххх", "NoUsedCxxx_9xxxCheckBox1");
    NoUsedKorzinaCheckBox1 = check(u"Не учитывать корзиночные позиции", "NoUsedKorzinaCheckBox1");
    UseTRTekResursCheckBox1 =
        check(u"1-й шаг. Используя транспортные расходы текущего ресурса", "UseTRTekResursCheckBox1");
    UseKTRCheckBox1 = check(u"2-й шаг. По заданной транспортной калькуляции", "UseKTRCheckBox1");
    UseTRFromPredstavitelCheckBox1 =
        check(u"3-й шаг. Используя транспортные расходы из ресурса-представителя", "UseTRFromPredstavitelCheckBox1");
    UseMassaBForEdIzmCheckBox1 =
        check(u"4-й шаг. В случае отсутствия массы брутто, брать её относительно единицы измерения",
              "UseMassaBForEdIzmCheckBox1");
    UseProcentFromTekResursCheckBox1 =
        check(u"5-й шаг. Использовать % транспортных расходов текущего ресурса", "UseProcentFromTekResursCheckBox1");
    UseProcentTRCheckBox1 = check(u"6-й шаг. Использовать % транспортных расходов:", "UseProcentTRCheckBox1");
    ProcentTR_00_RadioButton1 = radio(u"от соответствующего ресурса в выбранной НБ:", "ProcentTR_00_RadioButton1");
    UseEtalBasePanel1 = ui::named(new QLabel(this), "UseEtalBasePanel1");
    UseEtalBasePanel1->setFrameShape(QFrame::Panel);
    UseEtalBasePanel1->setFrameShadow(QFrame::Sunken);
    UseEtalBasePanel1->setMinimumWidth(220);
    UseEtalBasePanel1->setAccessibleName(QStringLiteral("Выбранная НБ"));
    SelectEtalBaseButton1 = ui::named(new QToolButton(this), "SelectEtalBaseButton1");
    SelectEtalBaseButton1->setText(QStringLiteral("..."));
    SelectEtalBaseButton1->setToolTip(QStringLiteral("Выбор НБ"));
    SelectEtalBaseButton1->setAccessibleName(QStringLiteral("Выбор НБ"));
    ProcentTRGroupRadioButton1 =
        radio(u"по соответствующей группе оглавления в текущем районе", "ProcentTRGroupRadioButton1");
    ui::Choice(this, {ProcentTR_00_RadioButton1, ProcentTRGroupRadioButton1});
    UseUserProcentTRCheckBox1 =
        check(u"7-й шаг. Использовать единый заданный % транспортных расходов:", "UseUserProcentTRCheckBox1");
    ProcentTREdit1 = ui::named(new PointEdit(this), "ProcentTREdit1");
    ProcentTREdit1->setAccessibleName(QStringLiteral("Единый % транспортных расходов"));
    // The accessible name is read at this moment and handed over with the declaration, so it has
    // to be set before this line.
    numberbox::Declare(ProcentTREdit1, TypedNumber{ProcentTREdit1->accessibleName()});
    CalcCenaIfTRZeroCheckBox1 =
        check(u"Записывать в НБ даже нулевые значения рассчитанной и округленной до 0.00 величины ТР",
              "CalcCenaIfTRZeroCheckBox1");
    SaveTrPrcInNBCheckBox1 =
        check(u"Записывать в НБ % ТР, полученный до округления ценового значения ТР ", "SaveTrPrcInNBCheckBox1");
    SaveInProtocolZeroTRCheckBox1 =
        check(u"Выводить в протокол материалы с ненулевым значением ТР, которое после округления равно 0.00",
              "SaveInProtocolZeroTRCheckBox1");

    auto* price = new QGroupBox(QStringLiteral("Какую цену рассчитать?"), this);
    auto* priceLayout = new QVBoxLayout(price);
    priceLayout->addWidget(C1RadioButton1);
    priceLayout->addWidget(C2RadioButton1);

    auto* options = new QGroupBox(QStringLiteral("Параметры расчета"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* b : {ReplaceZeroCenaCheckBox1, NoUsedCxxx_9xxxCheckBox1, NoUsedKorzinaCheckBox1})
        optionsLayout->addWidget(b);

    auto* percent = new QGroupBox(QStringLiteral("Использовать % транспортных расходов"), this);
    auto* percentLayout = new QGridLayout(percent);
    percentLayout->addWidget(UseProcentFromTekResursCheckBox1, 0, 0, 1, 3);
    percentLayout->addWidget(UseProcentTRCheckBox1, 1, 0, 1, 3);
    percentLayout->addWidget(ProcentTR_00_RadioButton1, 2, 0);
    percentLayout->addWidget(UseEtalBasePanel1, 2, 1);
    percentLayout->addWidget(SelectEtalBaseButton1, 2, 2);
    percentLayout->addWidget(ProcentTRGroupRadioButton1, 3, 0, 1, 3);
    percentLayout->addWidget(UseUserProcentTRCheckBox1, 4, 0);
    percentLayout->addWidget(ProcentTREdit1, 4, 1);
    percentLayout->setColumnMinimumWidth(0, 20);
    auto* method = new QGroupBox(QStringLiteral("Методология расчета"), this);
    auto* methodLayout = new QVBoxLayout(method);
    for (QCheckBox* b :
         {UseTRTekResursCheckBox1, UseKTRCheckBox1, UseTRFromPredstavitelCheckBox1, UseMassaBForEdIzmCheckBox1})
        methodLayout->addWidget(b);
    // The percent group is nested in the method group, which places steps 5 to 7 right under steps
    // 1 to 4, in the order of their numbers.
    methodLayout->addWidget(percent);
    methodLayout->addWidget(CalcCenaIfTRZeroCheckBox1);
    methodLayout->addWidget(SaveTrPrcInNBCheckBox1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(price);
    layout->addWidget(options);
    layout->addWidget(method);
    layout->addWidget(SaveInProtocolZeroTRCheckBox1);
    // The accept button is given OkButton1Click, so the number check comes before the dialog
    // closes.
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));

    // These seven boxes are the whole input of UpdateControls. A new step has to be added here and
    // there, or the accept button would not follow it.
    for (QCheckBox* step :
         {UseTRTekResursCheckBox1, UseKTRCheckBox1, UseTRFromPredstavitelCheckBox1, UseMassaBForEdIzmCheckBox1,
          UseProcentFromTekResursCheckBox1, UseProcentTRCheckBox1, UseUserProcentTRCheckBox1})
        connect(step, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(SelectEtalBaseButton1, &QToolButton::clicked, this, [this] { SelectEtalBaseButton1Click(); });
}

// Both numeric choices are two-way: a VidCena other than 1 selects the second price and comes back
// from GetParams as 2, and a VidProcent other than 0 selects the group source and comes back as 1.
// For example, VidCena 0 is returned as 2.
void TTransportCalcSettingDialog1::SetParams(const TransportCalcSettings& s)
{
    (s.VidCena == 1 ? C1RadioButton1 : C2RadioButton1)->setChecked(true);
    UseTRTekResursCheckBox1->setChecked(s.UseTRTekResurs);
    UseKTRCheckBox1->setChecked(s.UseKTR);
    UseTRFromPredstavitelCheckBox1->setChecked(s.UseTRFromPredstavitel);
    UseMassaBForEdIzmCheckBox1->setChecked(s.UseMassaBForEdIzm);
    UseProcentFromTekResursCheckBox1->setChecked(s.UseProcentFromTekResurs);
    UseProcentTRCheckBox1->setChecked(s.UseProcentTR);
    UseUserProcentTRCheckBox1->setChecked(s.UseUserProcentTR);
    (s.VidProcent == 0 ? ProcentTR_00_RadioButton1 : ProcentTRGroupRadioButton1)->setChecked(true);
    CalcCenaIfTRZeroCheckBox1->setChecked(s.CalcCenaIfTRZero);
    ProcentTREdit1->setText(s.ProcentTR);
    ReplaceZeroCenaCheckBox1->setChecked(s.ReplaceZeroCena);
    NoUsedCxxx_9xxxCheckBox1->setChecked(s.NoUsedCxxx_9xxx);
    // Filled by position, so the order must match EtalChoice: path, name, rayon, rayonX, poyas.
    // The members are all strings, so two swapped values would go unnoticed by the compiler.
    m_etal = {s.aPathForEtalBase, s.aEtalBaseName, s.aEtalRayon, s.aEtalRayon_X, s.aEtalPoyas};
    SaveTrPrcInNBCheckBox1->setChecked(s.SaveTrPrcInNB);
    SaveInProtocolZeroTRCheckBox1->setChecked(s.SaveInProtocolZeroTR);
    NoUsedKorzinaCheckBox1->setChecked(s.NoUsedKorzina);
    showEtal();
    // Needed although the step boxes are connected: toggled is emitted only on a change, so
    // loading settings with every step off into fresh boxes would emit nothing and leave the
    // accept button enabled.
    UpdateControls();
}

// Starts from a default record, not from the one given to SetParams, so a new setting must be
// handled in both methods or it comes back at its default. Disabled boxes are read too: a percent
// entered for step 7 is returned even when that step is off, which keeps it for a later run.
TransportCalcSettings TTransportCalcSettingDialog1::GetParams() const
{
    TransportCalcSettings s;
    s.VidCena = C1RadioButton1->isChecked() ? 1 : 2;
    s.UseTRTekResurs = UseTRTekResursCheckBox1->isChecked();
    s.UseKTR = UseKTRCheckBox1->isChecked();
    s.UseTRFromPredstavitel = UseTRFromPredstavitelCheckBox1->isChecked();
    s.UseMassaBForEdIzm = UseMassaBForEdIzmCheckBox1->isChecked();
    s.UseProcentFromTekResurs = UseProcentFromTekResursCheckBox1->isChecked();
    s.UseProcentTR = UseProcentTRCheckBox1->isChecked();
    s.UseUserProcentTR = UseUserProcentTRCheckBox1->isChecked();
    s.VidProcent = ProcentTR_00_RadioButton1->isChecked() ? 0 : 1;
    s.CalcCenaIfTRZero = CalcCenaIfTRZeroCheckBox1->isChecked();
    s.ProcentTR = ProcentTREdit1->text().trimmed();
    s.ReplaceZeroCena = ReplaceZeroCenaCheckBox1->isChecked();
    s.NoUsedCxxx_9xxx = NoUsedCxxx_9xxxCheckBox1->isChecked();
    s.aPathForEtalBase = m_etal.path;
    s.aEtalBaseName = m_etal.name;
    s.aEtalRayon = m_etal.rayon;
    s.aEtalRayon_X = m_etal.rayonX;
    s.aEtalPoyas = m_etal.poyas;
    s.SaveTrPrcInNB = SaveTrPrcInNBCheckBox1->isChecked();
    s.SaveInProtocolZeroTR = SaveInProtocolZeroTRCheckBox1->isChecked();
    s.NoUsedKorzina = NoUsedKorzinaCheckBox1->isChecked();
    return s;
}

void TTransportCalcSettingDialog1::showEtal()
{
    // The leading blank sets the name off the sunken frame. The region is trimmed for the tooltip
    // only; m_etal keeps it as received, and GetParams returns it that way.
    UseEtalBasePanel1->setText(QLatin1Char(' ') + m_etal.name);
    UseEtalBasePanel1->setToolTip(m_etal.name + QStringLiteral(" (район: ") + m_etal.rayon.trimmed() + u')');
}

// Runs at every show event, which can come more than once in the dialog's life. It may repeat
// freely, because it recomputes the enabled state and changes no value.
void TTransportCalcSettingDialog1::FormActivate()
{
    UpdateControls();
}

// Disabling a control keeps its check mark or text, so switching a step off and on again restores
// the former choice. With step 7 alone, the accept button, the percent box and the zero-value
// option are enabled, while the step 6 controls and the option to save the percent are not.
void TTransportCalcSettingDialog1::UpdateControls()
{
    const bool s1 = UseTRTekResursCheckBox1->isChecked(), s2 = UseKTRCheckBox1->isChecked(),
               s3 = UseTRFromPredstavitelCheckBox1->isChecked(), s4 = UseMassaBForEdIzmCheckBox1->isChecked(),
               s5 = UseProcentFromTekResursCheckBox1->isChecked(), s6 = UseProcentTRCheckBox1->isChecked(),
               s7 = UseUserProcentTRCheckBox1->isChecked();
    // At least one step must be on, otherwise the calculation would have no source of transport
    // costs to try.
    OkButton1->setEnabled(s1 || s2 || s3 || s4 || s5 || s6 || s7);
    // The list type is spelled out because radio buttons and a tool button have different pointer
    // types, from which no common element type can be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ProcentTR_00_RadioButton1, ProcentTRGroupRadioButton1, SelectEtalBaseButton1})
        w->setEnabled(s6);
    // This option depends on steps 1 to 4 and the next one on steps 5 to 7. Step 1 with step 6
    // enables both; step 1 alone enables just this one.
    SaveTrPrcInNBCheckBox1->setEnabled(s1 || s2 || s3 || s4);
    CalcCenaIfTRZeroCheckBox1->setEnabled(s5 || s6 || s7);
    ProcentTREdit1->setEnabled(s7);
}

void TTransportCalcSettingDialog1::OkButton1Click()
{
    // A refused number leaves the dialog open with its other choices intact.
    if (numberbox::AllStored(this, windowTitle()))
        accept();
}

void TTransportCalcSettingDialog1::SelectEtalBaseButton1Click()
{
    // The chooser fills a local record, so a cancelled choice cannot leave m_etal half changed.
    // The callback is tested first because calling an empty std::function throws.
    EtalChoice chosen;
    if (!m_chooseEtal || !m_chooseEtal(chosen))
        return;
    m_etal = chosen;
    showEtal();
}

void TTransportCalcSettingDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}
