#pragma once
// "Конвертор кодов": the four key parts of a position in both code pages
// (the "Win" boxes are typed; each "OEM/DOS" box shows the same bytes read
// in code page 866) and its display code by the rules of the open base.
// "Преобразовать >>" builds the code, "<< Преобразовать" splits it, the
// file button saves the code and both TSTP texts. Esc closes; F1 and
// "Справка" do nothing.

#include "core/ClGetKod.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TForm1;

class TKodConverterDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TKodConverterDialog1(TForm1& form, QWidget* owner = nullptr);

    // The file the save asks for (default extension "txt", the question
    // before overwriting); empty when the user cancels. Tests replace it.
    std::function<QString(QWidget* owner)> ChooseFile;

    void ConvertTSTP_To_Kod_Button1Click();
    void ConvertKod_To_TSTP_Button1Click();
    void FileSaveButton1Click();

    // The bytes of a row's "Win" box (code page 1251) and of the four rows.
    ClGetKod::Parts WinParts() const;
    ClGetKod::Parts DosParts() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* TIP_Edit1 = nullptr;
    QLineEdit* SBOR_Edit1 = nullptr;
    QLineEdit* TABL_Edit1 = nullptr;
    QLineEdit* POZ_Edit1 = nullptr;
    QLineEdit* TIP_Edit2 = nullptr;
    QLineEdit* SBOR_Edit2 = nullptr;
    QLineEdit* TABL_Edit2 = nullptr;
    QLineEdit* POZ_Edit2 = nullptr;
    QPushButton* ConvertTSTP_To_Kod_Button1 = nullptr;
    QLineEdit* KodEdit1 = nullptr;
    QPushButton* ConvertKod_To_TSTP_Button1 = nullptr;
    QPushButton* FileSaveButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    // The parts into the "Win" boxes as bytes read in code page 1251.
    void SetWinParts(const ClGetKod::Parts& parts);

    TForm1& m_form;
};
