#pragma once
// "Информация о редакции (версии) нормативов": the editions of a base
// (VerRed.dbf of the base folder, made from the template when missing). The
// user adds and deletes editions, edits their note and order, counts the norms
// of an edition and chooses one (OK). Every change is posted at once. Read-only
// mode shows them only.

#include "core/WDbfFile.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QWidget;
class TCommonDLL;

class TRedaktInfoDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TRedaktInfoDialog1(const TCommonDLL* dll, const QByteArray& baseRowLetter, QWidget* owner = nullptr);
    ~TRedaktInfoDialog1() override;

    void SetData(const QString& baseFolder, const QByteArray& red, bool readOnly, const QString& rayon);
    // The edition chosen with OK (stored form).
    QByteArray GetRed() const { return m_red; }
    // Runs the dialog over the editions of a base with `typed` (a number as
    // typed, `digits` wide once packed) selected; on OK the chosen number as
    // typed, else an empty text.
    static QString ChooseEdition(const TCommonDLL& dll, const QByteArray& baseRowLetter, const QString& baseFolder,
                                 const QString& typed, int digits, const QString& rayon, QWidget* owner);

    // Opens the table, selects the edition, fills the grid and memos.
    void FormActivate();
    void AddButton1Click();
    void DeleteButton1Click();
    void InfoButton1Click();
    void OkButton1Click();
    // The memo texts written into PRIM and SHORT_NAME of the current row.
    void Memo1KeyUp();
    void Memo2KeyUp();

    QTableWidget* DBGrid1 = nullptr;
    QWidget* EditPanel1 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QToolButton* InfoButton1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

private:
    void fillGrid();
    void rowChanged();
    void updateControls();
    void writeMemo(const char* field, QPlainTextEdit* memo);
    bool onRow() const;

    const TCommonDLL* m_dll;
    QByteArray m_baseRow;
    WDbfFile::TablePtr m_table;
    QString m_folder;
    QByteArray m_red;
    QString m_rayon;
    bool m_readOnly = false;
    bool m_hasOrder = false;
    bool m_filling = false;
    std::vector<quint32> m_recNos; // the grid's rows
};
