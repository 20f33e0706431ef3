#pragma once
// TfAddEIex: the modal dialog "Соответствие единиц измерения": which unit of
// the base stands for a unit text an import did not find. The units are
// listed in one column ("Стандартные единицы измерения") with typing search
// (characters typed within 864 ms of each other make one search text, the
// nearest name from it chosen); "Новая  [Ins]" (also Insert) lays an edit
// over the list, filled with the imported text, for a unit the base lacks.
// Results: OK (the box "добавить единицу измерения в таблицу соответствия
// [Ctrl+S]" ticked: the answer is recorded), Ignore (not ticked, or a new
// unit typed as the imported text), Cancel ("Отменить", Esc).

#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfAddEIex final : public QDialog {
public:
    // The typing pause: 0.00001 of a day.
    static constexpr int kTypingPauseMs = 864;

    explicit TfAddEIex(QWidget* owner = nullptr);

    // The base's unit names in the order of their index.
    void SetUnits(const QStringList& names);
    // Shown as asked; the box ticked unless the text holds "(".
    void SetImportedUnit(const QString& text);
    // Empty unless the result is OK or Ignore; then the typed name of a new
    // unit, else the chosen unit's name.
    QString GetSelectedUnit() const;

    // The click of "Сброс ...".
    std::function<void()> OnClearEiEx;

    QLabel* lbEICaption = nullptr;
    QLabel* lbEiName = nullptr;
    QListWidget* egridEIex = nullptr;
    QLineEdit* edAddNewMeasure = nullptr;
    QCheckBox* cboxAddEiexEnabled = nullptr;
    QPushButton* bbtOk = nullptr;
    QPushButton* bbtClearEIex = nullptr;
    QPushButton* bbtAddNewMeasure = nullptr;
    QPushButton* bbCancel = nullptr;

    void bbtOkClick();
    void bbtAddNewMeasureClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(QChar c);
    void leaveNewUnit();

    QString m_imported;
    QString m_search;
    QElapsedTimer m_lastKey;
    bool m_newUnit = false;
};
