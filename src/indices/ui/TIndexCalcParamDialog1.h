#pragma once
// "Параметры расчета текущих индексов": the parameters of the index
// calculation (settings section CalcTekIndex). "Принять" stores the values of
// its controls; the base-price region and the ten collection-kind flags are
// kept by the dialog and chosen with their buttons.
//
// 1. UpdateControls keeps the dependent controls consistent after every
//    check box and choice except the output form and the five boxes read
//    as they stand (materials group 9, baskets, requests, zero C1, first
//    contents position): the kind rows belong to "Все сборники" and
//    "Сборники с ресурсами ", the collection kinds to "Все сборники" and
//    "Сборники с единичными расценками"; with resource collections
//    "Принять" waits for a ticked kind box.
// 2. The kinds indicator (Shape1) is green with all ten kinds ticked, red
//    with none, yellow with some, and without colour or hint while "Выбрать
//    >>" is disabled; a press on it acts as that button.
// 3. The first showing brings the flags to ten characters ("0" in front)
//    and names the stored base-price region.

#include "indices/CalcTekIndexSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TIndexCalcParamDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TIndexCalcParamDialog1(QWidget* owner = nullptr);

    void SetParams(const CalcTekIndexSettings& params, const QString& baseType);
    // The values stored by the last "Принять" (the ones set before it).
    const CalcTekIndexSettings& GetParams() const { return m_params; }
    void OkButton1Click();
    void UpdateControls();
    // The indicator's colour name ("" the button face) and hint.
    QString KindsIndicatorColor() const { return m_indicatorColor; }
    QString KindsIndicatorHint() const;

    // Chooses the base-price region (RAYON, RAYON_X, POYAS and its name
    // shown); false when none was chosen.
    using RayonChooser = std::function<bool(QString& rayon, QString& rayonX, QString& poyas, QString& name)>;
    void SetRayonChooser(RayonChooser chooser) { m_chooseRayon = std::move(chooser); }
    // The name the first showing puts beside the chosen-region choice for the
    // three stored codes (empty for none).
    using RayonNamer = std::function<QString(const QString& rayon, const QString& rayonX, const QString& poyas)>;
    void SetRayonNamer(RayonNamer namer) { m_nameRayon = std::move(namer); }

    // The ten kinds of unit-rate collections the flags stand for.
    static QStringList SbornikKindNames();
    // Whether the kind at position 1..10 is ticked (a digit other than "0";
    // past the end of the text not ticked); writes "1" or "0" there.
    static bool IsKindChecked(const QString& flags, int position);
    static void SetKindChecked(QString& flags, int position, bool ticked);

    QSpinBox* KolRoundUpDown1 = nullptr;
    QCheckBox* EdKoeffZPCheckBox1 = nullptr;
    QLineEdit* EdKoeffZPEdit1 = nullptr;
    QCheckBox* EdKoeffZPOnlyPriOtkloneniiCheckBox1 = nullptr;
    QLineEdit* EdKoeffZPOtklonenieEdit1 = nullptr;
    QRadioButton* NoFormRadioButton1 = nullptr;
    QRadioButton* SmallFormRadioButton1 = nullptr;
    QRadioButton* LargeFormRadioButton1 = nullptr;
    QRadioButton* AllSbornikiRadioButton1 = nullptr;
    QRadioButton* SborEdNormaRadioButton1 = nullptr;
    QRadioButton* SborResursRadioButton1 = nullptr;
    QComboBox* VidIndexComboBox1 = nullptr;
    QCheckBox* NoUseMaterialsCxxx_9xxxCheckBox1 = nullptr;
    QCheckBox* IndexMaterialsCheckBox1 = nullptr;
    QCheckBox* TekCenaMaterialsCheckBox1 = nullptr;
    QCheckBox* IndexMashineCheckBox1 = nullptr;
    QCheckBox* TekCenaMashineCheckBox1 = nullptr;
    QCheckBox* IndexZatratyTrudaCheckBox1 = nullptr;
    QCheckBox* TekCenaZatratyTrudaCheckBox1 = nullptr;
    QCheckBox* TekCenaTransportCheckBox1 = nullptr;
    QRadioButton* SootRayonRadioButton1 = nullptr;
    QRadioButton* SelectBaseRayonRadioButton1 = nullptr;
    QPushButton* SelectRayonButton1 = nullptr;
    QLabel* RayonLabel1 = nullptr;
    QCheckBox* IndekSMR_NR_SP_CheckBox1 = nullptr;
    QCheckBox* UseKoeffNRSPCheckBox1 = nullptr;
    QCheckBox* UseKoeffNRBaseCheckBox1 = nullptr;
    QLineEdit* KoeffNRBaseEdit1 = nullptr;
    QCheckBox* UseKoeffNRTekCheckBox1 = nullptr;
    QLineEdit* KoeffNRTekEdit1 = nullptr;
    QCheckBox* UseKoeffSPBaseCheckBox1 = nullptr;
    QLineEdit* KoeffSPBaseEdit1 = nullptr;
    QCheckBox* UseKoeffSPTekCheckBox1 = nullptr;
    QLineEdit* KoeffSPTekEdit1 = nullptr;
    QCheckBox* ProcentOkruglNRSPCheckBox1 = nullptr;
    QSpinBox* KolZnakProcentOkruglNRSPUpDown1 = nullptr;
    QPushButton* SelectSbornikEdNormaButton1 = nullptr;
    QCheckBox* NoUsedKorzinaCheckBox1 = nullptr;
    QCheckBox* NoUsedZayavkaCheckBox1 = nullptr;
    QCheckBox* OutZeroC1CheckBox1 = nullptr;
    QCheckBox* PrintOnlyFirstPositionOglavlCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QLabel* Shape1 = nullptr;
    QLabel* Label2 = nullptr; // "руб."
    QLabel* NR_Label1 = nullptr;
    QLabel* SP_Label1 = nullptr;
    QLabel* KolZnakLabel1 = nullptr; // "знаков"
    QLabel* IndexPanel1 = nullptr;
    QLabel* TekCenaPanel1 = nullptr;
    QLabel* TransportLabel1 = nullptr;
    QList<QLabel*> KindRowLabels; // materials, machines, labour

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseSbornikKinds();
    void UpdateKindsIndicator();
    bool m_activated = false;
    QString m_indicatorColor;
    CalcTekIndexSettings m_params;
    QString m_baseType;
    RayonChooser m_chooseRayon;
    RayonNamer m_nameRayon;
};
