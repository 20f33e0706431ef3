#pragma once
// "Копирование значений полей из одного файла в другой": the source file and
// its field ("Откуда копируем:"), the target file and its fields to tick
// ("Куда копируем:"; the popup ticks or unticks all, or ticks the fields
// MarkIdenticalFields gives for the source field), "Перезаписывать
// ненулевые значения", and "Копировать" (TCopyFieldsTwoFiles), enabled only
// with a source field and a ticked target field. Esc closes; F1 and
// "Справка" do nothing.

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TForm1;

class TCopyFieldsTwoFilesDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TCopyFieldsTwoFilesDialog1(TForm1& form, QWidget* owner = nullptr);

    // The file an open asks for (existing .dbf files); tests replace it.
    std::function<QString(QWidget* owner, const QString& folder)> ChooseFile;

    void SelectFile(int which);
    void SetFile(int which, const QString& path);
    void UpdateControls();
    void SelectAll(bool tick);
    // "Отметить поля идентичные <source>", hidden without a source field.
    void PopupMenu1Popup();
    // Unticks every target field, then ticks those of the source field.
    void CheckIndentFieldsItem1Click();
    void OkButton1Click();
    QStringList Ticked() const;

    QPushButton* SelectFileButton1 = nullptr;
    QLabel* FileNamePanel1 = nullptr;
    QPushButton* SelectFileButton2 = nullptr;
    QLabel* FileNamePanel2 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // on CheckListBox1
    QAction* CheckIndentFieldsItem1 = nullptr;
    QAction* SelectAllItem1 = nullptr;
    QAction* UnSelectItem1 = nullptr;
    QCheckBox* SaveZeroCenaCheckBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    TForm1& m_form;
    QString m_source;
    QString m_target;
};
