#pragma once
// "Заполнение полей": a .dbf chosen ("Файл >>"), its fields ticked, one value
// ("Значение:", typed or "Треугольники") in the code page of "Вид
// кодировки" written into every record (TFillFields). The code page is the
// key "DosRadioButton1" of section "FillFieldsDialog1" of the settings file,
// read at every activation and written at every click of its buttons. The
// controls need the file, "Заполнить" a ticked field. Esc closes; F1 and
// "Справка" do nothing.

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class TForm1;

class TFillFieldsDialog1 : public QDialog {
    Q_OBJECT
public:
    static const QString kSection; // "FillFieldsDialog1"

    explicit TFillFieldsDialog1(TForm1& form, QWidget* owner = nullptr);

    void SetIniFileName(const QString& path) { m_ini = path; }
    // The file the open asks for (existing .dbf files); tests replace it.
    std::function<QString(QWidget* owner, const QString& folder)> ChooseFile;

    void FormActivate();
    void UpdateControls();
    void SelectFileButton1Click();
    // The chosen file and its fields, unticked.
    void SetFile(const QString& path);
    void SelectAll(bool tick);
    void OkButton1Click();
    QStringList Ticked() const;

    QPushButton* SelectFileButton1 = nullptr;
    QLabel* FileNamePanel1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // on CheckListBox1
    QAction* SelectAllItem1 = nullptr;
    QAction* UnSelectItem1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* DosRadioButton1 = nullptr;
    QRadioButton* WindowsRadioButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void WriteCodePage();

    TForm1& m_form;
    QString m_ini;
    QString m_path;
};
