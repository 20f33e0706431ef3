#pragma once
// How to write into a file that exists: "Заменить файл", "Добавлять в файл
// только новые ресурсы" or "Добавлять в файл новые ресурсы и заменять данные
// у существующих "; the reduced form offers the first two, the second read as
// "Добавлять данные в файл".

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TVidSaveInFileDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TVidSaveInFileDialog1(QWidget* owner = nullptr);

    // The file's name in the label; full false: the reduced form.
    void SetParams(const QString& fileName, bool full);
    // 0 until OK; then 1, 2 or 3 by the first checked button (0 for none).
    int GetVidSave() const { return m_vid; }

    void OkButton1Click();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    int m_vid = 0;
};

// Asks the write mode of an existing file; 0 when the dialog was not
// closed with OK.
int AskVidSaveInFile(QWidget* owner, const QString& fileName, bool full);
