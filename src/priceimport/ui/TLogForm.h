#pragma once
// "Протокол ошибок": a read-only list of lines the user can save as a .log
// file (Ctrl+S, "Сохранить"): code page 1251, CR LF, an existing file
// replaced. With the filter "Log файлы" the name gets the extension ".log".
// A file that cannot be written gets a box naming it; the window stays.

#include <QDialog>

class QAction;
class QFileDialog;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

class TLogForm : public QDialog {
    Q_OBJECT
public:
    static const QString kLogFilter;
    static const QString kAllFilter;

    explicit TLogForm(QWidget* owner = nullptr);

    // Empties the memo and adds the lines in order.
    void SetLines(const QStringList& lines);
    void AddLine(const QString& line);
    QStringList Lines() const;
    // Shows the dialog modally through the dialog runner.
    int Execute();

    QMenuBar* MainMenu = nullptr;
    QAction* SaveMenuItem = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* OKButton = nullptr;

    // Writes the lines to the file; false when it cannot be written.
    static bool SaveLines(const QStringList& lines, const QString& path);

private:
    void SaveMenuItemClick();
};
