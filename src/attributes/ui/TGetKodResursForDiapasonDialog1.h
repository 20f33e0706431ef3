#pragma once
// "Маска для генерируемых кодов": the beginning of the codes to generate and
// the digits of their numbered block; "..." takes the beginning from a
// contents node of the book (its KSR group code), the window's current
// collection left as it was.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class Protocols;
class TForm1;
class TForm1View;

class TGetKodResursForDiapasonDialog1 : public QDialog {
    Q_OBJECT
public:
    // protocols serve the contents chooser of "...".
    TGetKodResursForDiapasonDialog1(TForm1& form, TForm1View& view, Protocols& protocols, QWidget* owner);

    // blockSize 1 to 5.
    void SetParams(const QString& kod, int blockSize);
    // The trimmed code and the chosen size.
    void GetParams(QString& kod, int& blockSize) const;

    void SpeedButton1Click();

    QLabel* Label1 = nullptr;
    QLineEdit* Kod_Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    TForm1& m_form;
    TForm1View& m_view;
    Protocols& m_protocols;
};
