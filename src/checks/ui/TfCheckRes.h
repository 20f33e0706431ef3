#pragma once
// "Ресурсы нормативной базы отсутствующие в печатном варианте": the documents
// of a run, its input and its status; the run itself is resursdoc::Run.

#include "checks/ResursDocCheck.h"

#include <QDialog>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QLineEdit;
class QSpinBox;
class TForm1;

class TfCheckRes final : public QDialog {
public:
    // baseLetter: the first character of the base type code.
    TfCheckRes(TForm1& form, QChar baseLetter, resursdoc::DocConverter convertDoc, QWidget* parent = nullptr);

    void btSelectFileClick();
    void btDocViewClick();
    void bbtRunClick();
    void mipSetCheckedClick();
    void mipResetCheckedClick();

    // The ticked documents in list order.
    QStringList Ticked() const;

    QListWidget* clbSelectDocFiles;
    QPushButton* btSelectFile;
    QPushButton* btDocView;
    QLineEdit* edFirstCell;
    QListWidget* lboxInpType;
    QSpinBox* cspinResourceCode;
    QPushButton* bbtRun;
    QPushButton* bbtExit;
    QLabel* stxtCode;
    QLabel* stxtRecordCounter;
    QLabel* lbProcStatus;
    QMenu* mpSelectDocFiles;
    QAction* mipSetChecked;
    QAction* mipResetChecked;
    QAction* mipDocView;

    // The workbook of the last run (empty when none was written).
    QString LastWorkbook() const { return m_lastWorkbook; }

private:
    void EnableControls(bool on);
    void enableView();

    TForm1& m_form;
    QChar m_baseLetter;
    resursdoc::DocConverter m_convertDoc;
    QString m_lastWorkbook;
};
