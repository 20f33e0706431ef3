#pragma once
// "Сравнение значений полей": two .dbf files with the position key ("Первый
// файл >>", "Второй файл >>"; a panel turns red with white text for a file
// that is missing, does not open or lacks the key fields), the mode
// ("Сравнивать все идентичные поля" or "Сравнивать выбранные поля" with a
// field of each file) and "Сравнить" (TCompareFields under a progress window
// with its cancel); the protocol is shown through the Protocols port when it
// holds a difference or the count line, else the closing message. Esc
// closes; F1 and "Справка" do nothing.

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Protocols;
class TForm1;

class TCompareFieldsDialog1 : public QDialog {
    Q_OBJECT
public:
    // A comparison that finds differences shows its protocol through protocols.
    TCompareFieldsDialog1(TForm1& form, Protocols& protocols, QWidget* owner = nullptr);

    // The file an open asks for (existing .dbf files); tests replace it.
    std::function<QString(QWidget* owner, const QString& folder)> ChooseFile;

    void SelectFile(int which);
    // The file's fields into the combo box; false (the panel red) for a file
    // that is missing, does not open or lacks the key fields.
    bool LoadFieldList(const QString& path, QComboBox* box, QLabel* panel);
    void SetFile(int which, const QString& path);
    void UpdateControls();
    void OkButton1Click();

    QPushButton* SelectFileButton1 = nullptr;
    QLabel* FileNamePanel1 = nullptr;
    QPushButton* SelectFileButton2 = nullptr;
    QLabel* FileNamePanel2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* CompareAllFieldsRadioButton1 = nullptr;
    QRadioButton* CompareSelectFieldsRadioButton1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    TForm1& m_form;
    Protocols& m_protocols;
    QString m_first;
    QString m_second;
    bool m_firstGood = false;
    bool m_secondGood = false;
};
