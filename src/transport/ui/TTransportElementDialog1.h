#pragma once
// An element of a transport scheme by its plain fields: group, kind, name,
// share, distance, extra charge, tariff table, carriage norm and tariffs.

#include "transport/TransportCalcBook.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TTransportElementDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TTransportElementDialog1(QWidget* owner = nullptr);

    // mode: 1 edit, 2 add; the widths come from the book's table.
    void SetParams(int mode, const KtrElement& element, const TransportCalcBook& book);
    KtrElement GetParams() const;

    QLineEdit* GroupEdit1 = nullptr;
    QComboBox* VidComboBox1 = nullptr;
    QLineEdit* NameEdit1 = nullptr;
    QLineEdit* DolyaEdit1 = nullptr;
    QLineEdit* DistanceEdit1 = nullptr;
    QLineEdit* VarNadbavEdit1 = nullptr;
    QLineEdit* PrcNadbavEdit1 = nullptr;
    QLineEdit* VarPerevEdit1 = nullptr;
    QLineEdit* KodPerevEdit1 = nullptr;
    QLineEdit* C3Edit1 = nullptr;
    QLineEdit* TarifEdit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    KtrElement m_element;
};
