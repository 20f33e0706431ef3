#pragma once
// "Загрузить расценку из Excel": the user opens a workbook (shown read-only
// in the workbook window beside it), reads the enlarged rate from every
// sheet, looks at it in the list and hands it over with "Сохранить". The
// workbook is never written. A reading needs the workbook window still open:
// after it was closed "Прочитать" reads nothing and leaves the rate unread,
// so the import does not run on an empty rate. Opening another workbook
// keeps the rate read before until the next reading.

#include "whereused/TNormForDornelReader.h"

#include <QDialog>
#include <QPointer>

#include <map>

class QListWidget;
class QPushButton;
class TOleContainerForm;

class TNormForDornelForm final : public QDialog {
public:
    using CsNorm = TNormForDornelReader::CsNorm;
    static const QString kFilter; // the file choice's filter

    explicit TNormForDornelForm(QWidget* owner = nullptr);
    ~TNormForDornelForm() override;

    // The rate when one was read; null otherwise. Owned by the window.
    const CsNorm* GetNorm() const { return m_reader.GetNorm(); }

    void OpenButtonClick();
    void ReadButtonClick();
    void SaveButtonClick();
    void ShowNorm();

    // The workbook window of the open workbook; null when there is none.
    TOleContainerForm* WorkbookWindow() const { return m_book.data(); }

    QWidget* MainPanel;
    QListWidget* ListBox;
    QWidget* ButtonsPanel;
    QPushButton* OpenButton;
    QPushButton* ReadButton;
    QPushButton* SaveButton;

private:
    TNormForDornelReader m_reader;
    QPointer<TOleContainerForm> m_book;
    // The sheets by number from 1 (CsWorkSheet: only the number is used).
    std::map<int, QString> m_sheets;
    bool m_opened = false;
};
