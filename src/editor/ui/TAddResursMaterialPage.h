#pragma once
// The material page of the position editor: cargo class, transport
// calculation, representative resource, transport and storage costs of the
// current region as amounts or percentages, volume, area and length with
// their units; and the split of transport and storage out of the estimate
// and release prices ("Рассчитать транспортные расходы и ЗСР").

#include "editor/PositionEditorModel.h"

#include <QObject>
#include <QString>

#include <map>

class TForm1;

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TAddResursDialog1;
struct TAddResursKindPages;

class TAddResursMaterialPage : public QObject {
    Q_OBJECT
public:
    TAddResursMaterialPage(TAddResursDialog1& dialog, TForm1& form);

    void LoadMaterialPage();
    // The storage amount from its percentage, the release price and the transport amount.
    void SkladRashProcentComboBox1Change();
    void TransportRashProcentButton1Click();
    void SkladRashProcentButton1Click();
    void ClearKTRItem1Click();
    // The book picks the calculation (the panel's number preselected); its
    // transport amount is applied and C1 follows.
    void NumberTransportCalcButton1Click();
    // The amount of calculation `number` for this material in the current
    // region; false after "Не удалось рассчитать транспортные расходы.".
    bool CalcTransportRash(const QString& number, long double& amount, long double& percent);
    void ApplyTransportCalc();
    void RepKodButton1Click();
    // Whether "Рассчитать транспортные расходы и ЗСР" is offered: C1, C2 and
    // the storage percentage given, a storage or transport amount missing.
    bool CanSplitTransportSklad() const;
    // Transport and storage split out of C1 - C2; false (with the warning)
    // when the storage share is not below the difference.
    bool CalcTR_ZSRItem1Click();
    // Whether the typed transport amount and percentage still agree with the
    // record's (an empty amount always does); in the mandatory-attributes
    // mode a disagreement drops the transport calculation number.
    bool CheckTransportRash();

    QToolButton* NumberTransportCalcButton1 = nullptr;
    QAction* ClearKTRItem1 = nullptr;
    QMenu* TR_ZSR_PopupMenu1 = nullptr;
    QAction* CalcTR_ZSRItem1 = nullptr;
    QLabel* VolumeLabel1 = nullptr;
    QLabel* AreaLabel1 = nullptr;
    QLabel* LengthLabel1 = nullptr;

private:
    void build();
    bool hasField(const QByteArray& name, bool regional) const;
    void toggle(const PositionEditorModel::Pair& pair, const QAbstractButton* button);

    TAddResursDialog1& m_dialog;
    TAddResursKindPages& m_pages;
    TForm1& m_form;
};
