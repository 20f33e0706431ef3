#pragma once
// "Виды работ (для автоматического назначения НР и СП)": one kind of work
// ticked per group of the base's "nrsp_var.dbf". Result code 1 after "Далее"
// (or at once when the base has no such table), 0 after "Назад" or Esc, -1
// after "Отменить".

#include "pricing/VariantRabot.h"
#include "pricing/VariantRabotPort.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

class TVariantRabotDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TVariantRabotDialog1(VariantRabot::WriteRunner run, QWidget* parent = nullptr);
    ~TVariantRabotDialog1() override;

    void SetParams(const QString& variant, const QString& baseFolder, const QString& baseType);
    const QString& GetVariant() const { return m_model.GetVariant(); }
    int ResultCode() const { return m_code; }
    const VariantRabot& Model() const { return m_model; }

    QGroupBox* GroupBox1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* PrevButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormActivate();
    void CheckListBox1ClickCheck(int row);
    void ShowItemText(int row);
    void NextButton1Click();
    void showChecks();

    VariantRabot m_model;
    VariantRabot::WriteRunner m_run;
    bool m_activated = false;
    bool m_showing = false;
    int m_code = 0;
};

// The port over the dialog, run by the modal runner.
class VariantRabotDialogs : public VariantRabotPort {
public:
    int runVariantRabotDialog(QString& variant, const QString& baseFolder, const QString& baseType,
                              const VariantRabot::WriteRunner& run) override;
};
