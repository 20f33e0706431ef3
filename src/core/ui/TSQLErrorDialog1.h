#pragma once
// TSQLErrorDialog1: shows a failed SQL statement and the error text the engine
// gave for it, so the user can copy the statement. Created once at start-up
// (createSQLErrorDialog1), it lives for the run and keeps its last texts; WSQL
// fills and shows it through the presenter that createSQLErrorDialog1 installs.
// It only displays.

#include <QDialog>

#include <optional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;

class TSQLErrorDialog1 : public QDialog {
    Q_OBJECT

public:
    explicit TSQLErrorDialog1(QWidget* owner = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image5 = nullptr;
    QTextEdit* RichEdit1 = nullptr; // the statement
    QTextEdit* RichEdit2 = nullptr; // the error text
    QPushButton* CancelButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* Copy1 = nullptr;

    // The warning beep.
    void FormActivate();
    // Copy1 is enabled only when RichEdit1 has a selection.
    void PopupMenu1Popup();
    void SelectAll1Click();
    void Copy1Click();

    // Puts the statement into RichEdit1 and, when there is one, the message into
    // RichEdit2 (else RichEdit2 keeps its text), then runs the dialog modally.
    void ShowError(const QString& statement, const std::optional<QString>& message);

protected:
    void showEvent(QShowEvent* event) override;
};

// The instance created at start-up, null before.
extern TSQLErrorDialog1* SQLErrorDialog1;

// Creates SQLErrorDialog1 with the main window as owner and makes it the
// dialog WSQL shows failed statements in. The create function of its row in
// the long-lived dialogs.
QWidget* createSQLErrorDialog1(QWidget* owner);
