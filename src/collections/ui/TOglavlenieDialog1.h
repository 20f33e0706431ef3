#pragma once
// "Параметры для позиции оглавления": the print break, the reserve lines for
// technical parts, the kind, the ordinal number in the branch and, for
// collections and tables, the prefix, the code and the source code of one
// contents node. Edits a copy of the values; GetParams hands it back.
// "Принять" takes only a whole number of reserve lines (empty: none).

#include "collections/TSelectSbornikIDOps.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TOglavlenieDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TOglavlenieDialog1(QWidget* owner = nullptr);

    // The values of a node of kind `vid` ('S' collection, 'T' table, ...).
    void SetParams(const TSelectSbornikIDOps::OglavlParams& params);
    TSelectSbornikIDOps::OglavlParams GetParams() const;

    QLineEdit* RazryvTTEdit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* NNEdit1 = nullptr;
    QLabel* PrefTableLabel1 = nullptr;
    QLineEdit* PrefTableEdit1 = nullptr;
    QLabel* KodTableLabel1 = nullptr;
    QLineEdit* KodTableEdit1 = nullptr;
    QLineEdit* SrcKodEdit1 = nullptr;
    QRadioButton* RazryvDoRadioButton1 = nullptr;
    QRadioButton* RazryvPosleRadioButton1 = nullptr;
    QRadioButton* RazryvNoneRadioButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TSelectSbornikIDOps::OglavlParams m_params;
};
