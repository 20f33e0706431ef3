#pragma once
// TResursDialog1, "Ресурсы": one position of a base picked from its positions
// (ResursPicker) by scrolling the grid, by typing a code (F2; look-alike keys,
// completion and a history per base kind) or by a word of the name (F3).
// "Скопировать код" puts the current row's code on the clipboard. Created per
// use; ResursChooserDialogs runs it for the commands (edits/ResursChooser.h).

#include "attributes/ResursPicker.h"
#include "edits/ResursChooser.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableView;
class TForm1;

class TResursDialog1 : public QDialog {
    Q_OBJECT
public:
    TResursDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TResursDialog1() override;

    void SetParams(const ResursDialogParams& params);
    // The display code of the current row; empty when there is none.
    QString GetSelectedKod() const;

    // Activation: the table opened again, the history, the position, the name
    // and the focus of the last search.
    void FormActivate();
    void FindByKod(const QString& text);
    void FindByName();
    void CopyKodItem1Click();

    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QComboBox* FindKodComboBox1 = nullptr;
    QLineEdit* FindNameEdit1 = nullptr;
    QLineEdit* FindKodEdit1 = nullptr; // hidden: a code a caller puts in before showing
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

    const ResursPicker& Picker() const { return m_picker; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RowChanged();
    void FindKodEnter(const QString& text);
    void goToRow(int row);
    int currentRow() const;
    QString historySection() const;
    void stretchNameColumn();

    TForm1& m_form;
    ResursDialogParams m_params;
    ResursPicker m_picker;
};

// The chooser of the commands: a fresh TResursDialog1 a run.
class ResursChooserDialogs : public ResursChooser {
public:
    ResursChooserDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool ResursDialog(const ResursDialogParams& params, QString& kod) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
