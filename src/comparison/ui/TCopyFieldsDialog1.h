#pragma once
// "Копирование значений полей": in every record of one table the user picks
// ("Файл >>"), the value of one field ("Откуда копируем:") into the ticked
// fields ("Куда копируем:"). "Копировать" asks first (the file, the source,
// the number of targets and those of another width), then copies as one undo
// step (TForm1CopyFields) and says "Копирование полей закончено."; the
// dialog stays open. The popup of the list ticks all, unticks all, or ticks
// the fields of other regions of the source (MarkIdenticalFields).

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class TForm1;

class TCopyFieldsDialog1 : public QDialog {
    Q_OBJECT
public:
    TCopyFieldsDialog1(TForm1& form, QWidget* owner = nullptr);

    // The chosen table: its fields read, no source chosen, no target.
    void SetFile(const QString& path);
    const QString& File() const { return m_path; }

    // The enabling rules: the source with an existing file, the targets with a
    // source, "Копировать" with a ticked target.
    void UpdateControls();
    void SelectFileButton1Click();
    void ComboBox1Change();
    void SelectAll(bool tick);
    void CheckIndentFieldsItem1Click();
    void PopupMenu1Popup();
    void OkButton1Click();

    QStringList Targets() const;

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* SelectFileButton1 = nullptr;
    QLabel* FileNamePanel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SelectAllItem1 = nullptr;
    QAction* UnSelectItem1 = nullptr;
    QAction* CheckIndentFieldsItem1 = nullptr;

private:
    bool ReadFields();

    TForm1& m_form;
    QString m_path;
};
