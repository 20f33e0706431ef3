#pragma once
// The controls of the position editor's unit-rate ("ЕР"), enlarged-norm
// ("Укр.") and labour ("ЗТ") pages and of the machines' overhead and profit
// panels, under their system names. Their loaders and handlers are members
// of TAddResursDialog1 (TAddResursRatePages.cpp).

#include <QString>

#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

struct TAddResursRatePages {
    // "ЕР": the unit and the name of the equipment's mass.
    QLabel* MassaEdIzmLabel1 = nullptr;
    QComboBox* MassaEdIzmComboBox1 = nullptr; // "", "кг", "т"
    QLabel* MassaNameLabel1 = nullptr;
    QLineEdit* MassaNameEdit1 = nullptr;

    // "Укр.": overhead and profit with their percentages and coefficients.
    QWidget* Panel9 = nullptr;
    QLabel* NRLabel1 = nullptr;
    QLineEdit* UkrNREdit1 = nullptr;
    QLineEdit* UkrNR_PRC_Edit1 = nullptr;
    QToolButton* UkrProcentNRButton1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* UkrKoeffNREdit1 = nullptr;
    QWidget* Panel10 = nullptr;
    QLabel* SPLabel1 = nullptr;
    QLineEdit* UkrSPEdit1 = nullptr;
    QLineEdit* UkrSP_PRC_Edit1 = nullptr;
    QToolButton* UkrProcentSPButton1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* UkrKoeffSPEdit1 = nullptr;
    QLabel* Label9 = nullptr; // limited other costs
    QLineEdit* LimitZatratEdit1 = nullptr;
    QLineEdit* LimitZatratPrcEdit1 = nullptr;
    QToolButton* ProcentLimitZatratButton1 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* OborudEdit1 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* C1NoOborud_Edit1 = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* K_MAS_N_B_Edit1 = nullptr;
    QCheckBox* Vkl_NR_SPCheckBox1 = nullptr;

    // "ЗТ": tariff coefficient and grade.
    QLabel* TarifKoeffLabel1 = nullptr;
    QLineEdit* TarifKoeffEdit1 = nullptr;
    QLabel* RazryadLabel1 = nullptr;
    QLineEdit* RazryadEdit1 = nullptr;

    // Machines: overhead and profit (NR_Panel1, SP_Panel1). OwnNrSp: laid
    // out, loaded and toggled here, not by the machines page.
    bool OwnNrSp = false;
    QLabel* NR_Label1 = nullptr;
    QLineEdit* NR_Edit1 = nullptr;
    QLineEdit* NR_PRC_Edit1 = nullptr;
    QToolButton* ProcentNRButton1 = nullptr;
    QLabel* SP_Label1 = nullptr;
    QLineEdit* SP_Edit1 = nullptr;
    QLineEdit* SP_PRC_Edit1 = nullptr;
    QToolButton* ProcentSPButton1 = nullptr;

    // The menu of "Код:": "Копировать цены", "Вставить цены".
    QMenu* CopyPopupMenu1 = nullptr;
    QAction* CopyCenaItem1 = nullptr;
    QAction* PasteCenaItem1 = nullptr;

    // The texts the boxes showed when loaded, to tell what the user changed.
    std::map<const QWidget*, QString> Loaded;
};
