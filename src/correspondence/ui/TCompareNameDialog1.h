#pragma once
// "Настройка параметров": the matching options of a run over the resources
// of a source base. The caller reads them (CompareNameParams::Read), sets
// the dialog up, shows it and on "Принять" takes GetParams back and writes
// the keys it owns. The enabling follows EnableCompareNameControls; a
// disabled box keeps and returns its state. Esc and "Отменить" cancel.

#include "correspondence/CompareNameOptions.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QWidget;

class TCompareNameDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Setup {
        CompareNameParams params;
        bool compact = false;      // only the kinds group shown; "Принять" needs no comparison
        bool trZsrAllowed = false; // the transport-and-storage box may be enabled
        bool compareKodEditable = false;
        bool compareNameEditable = true;
        bool useFileSootEditable = true;
        bool replaceZeroPriceEditable = false;
        bool sourceBaseCaption = false; // the Сxxx-9xxx box speaks of the source base, else of the current one
    };

    explicit TCompareNameDialog1(QWidget* owner = nullptr);
    void SetParams(const Setup& setup);
    CompareNameParams GetParams() const;
    void EnableControls();

    QCheckBox* MaterialCheckBox1 = nullptr;
    QCheckBox* PerenosTrZsrCheckBox1 = nullptr;
    QCheckBox* MaterialsCxxx_9xxxCheckBox1 = nullptr;
    QCheckBox* MashineCheckBox1 = nullptr;
    QCheckBox* ZatratyTrudaCheckBox1 = nullptr;
    QCheckBox* ReplaceZeroPriceCheckBox1 = nullptr;
    QCheckBox* UseFileSootCheckBox1 = nullptr;
    QCheckBox* CompareKodCheckBox1 = nullptr;
    QCheckBox* CompareNameCheckBox1 = nullptr;
    QCheckBox* RegisterCheckBox1 = nullptr;
    QCheckBox* ProbelCheckBox1 = nullptr;
    QCheckBox* CommaCheckBox1 = nullptr;
    QCheckBox* EngToRusCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QWidget* FullGroup = nullptr; // hidden in the compact height

private:
    bool m_compact = false;
    bool m_trZsrAllowed = false;
};
