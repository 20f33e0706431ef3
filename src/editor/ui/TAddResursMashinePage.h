#pragma once
// The machine page of the position editor: the cost parts of a machine-hour,
// the five fuel and energy rows (bound to a material of the base by its code,
// their cost then following its price, or typed), overhead and profit with
// their "%" toggles. Costs of a bound row are recomputed on edits only, so an
// opening never changes what is stored.

#include "editor/PositionEditorModel.h"

#include <QObject>
#include <QString>

#include <array>
#include <map>

class TForm1;

class QComboBox;
class QLabel;
class QLineEdit;
class QAction;
class QToolButton;
class TAddResursDialog1;

class TAddResursMashinePage : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 5; // petrol, diesel, electricity, air, hydraulic fluid

    TAddResursMashinePage(TAddResursDialog1& dialog, TForm1& form);

    // Fills the page from the dialog's record and the current region.
    void LoadMashinePage();
    void UpdateMashineLabels();
    // The row update after its code or unit changed (nothing while loading).
    void UpdateFuelRow(int row);
    // The resource chooser on a code; true with the chosen code.
    bool SelectResursFromBook(QString& kod);
    void FuelButtonClick(int row);
    // "Очистить": the five codes emptied after a question.
    void ClearItem1Click();
    void ProcentNRButton1Click();
    void ProcentSPButton1Click();

    // Remembered unit of each row (the unit its consumption is counted in).
    std::array<QString, kRows> FuelEdIzmName;

    std::array<QLabel*, kRows> FuelLabel{};
    std::array<QLineEdit*, kRows> FuelKodEdit{};
    std::array<QToolButton*, kRows> FuelButton{};
    std::array<QLineEdit*, kRows> FuelRashEdit{};
    std::array<QComboBox*, kRows> FuelComboBox{};
    std::array<QLineEdit*, kRows> FuelCenaEdit{};
    QLineEdit* AmortEdit1 = nullptr;
    QLineEdit* RTOEdit1 = nullptr;
    QLineEdit* ZamenaBChEdit1 = nullptr;
    QLineEdit* SmazMatEdit1 = nullptr;
    QLineEdit* PerebazEdit1 = nullptr;
    QLabel* PartLabel[5] = {};
    QLabel* KodDopLabel1 = nullptr;
    QLabel* RashodDopLabel1 = nullptr;
    QLabel* EdIzmDopLabel1 = nullptr;
    QLabel* CenaDopLabel1 = nullptr;
    QAction* ClearItem1 = nullptr;
    QLabel* NR_Label1 = nullptr;
    QLineEdit* NR_Edit1 = nullptr;
    QLineEdit* NR_PRC_Edit1 = nullptr;
    QToolButton* ProcentNRButton1 = nullptr;
    QLabel* SP_Label1 = nullptr;
    QLineEdit* SP_Edit1 = nullptr;
    QLineEdit* SP_PRC_Edit1 = nullptr;
    QToolButton* ProcentSPButton1 = nullptr;

private:
    void build();
    bool hasField(const QByteArray& name, bool regional) const;
    QByteArray stem(int row) const;
    void showLoaded(QLineEdit* edit, const QString& text);
    void percentToggle(QToolButton* button, const PositionEditorModel::Pair& pair);
    bool mtsn() const;

    TAddResursDialog1& m_dialog;
    TForm1& m_form;
    bool m_loading = false;
};
